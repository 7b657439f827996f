/*
 * Moves an actor round a loop of grid nodes at a fixed number of frames per node. ReadPath fills
 * nodes and length, PathT turns a frame count into the place t, Main advances t by one step, and
 * SetPosition turns t into a point and a facing. Built and Reset take t afresh from the frame
 * count, which agrees with stepping because both move an eighth of a node per frame. AddPathDots
 * draws the same nodes as sprites.
 */
#include "actors/path_actor.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "actors/game_link.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "world/chunk.h"

namespace {
// A walk between two nodes longer than this is a broken path: it is given up.
constexpr int MAX_DOT_STEPS = 200;
}  // namespace

PathActor::PathActor(TileContext* m, const TileDef& def) : Actor(m, def) {}

void PathActor::Built() {
    if (map) map->AddActor(this);
    ReadPath();
    t = PathT(FrameCount(), length);
    if (length > 0) SetPosition();
}

void PathActor::ReadPath() {
    nodes.clear();
    length = 0;
    if (!chunk) return;
    const std::string* text = chunk->paths.Find(chunkPos);
    if (!text) return;
    // Stored relative to the actor's own cell: node (6,7) of an actor at (4,7) becomes (2,0).
    for (const Pos& p : Pos::ParsePath(*text, true)) nodes.push_back(p - chunkPos);
    length = float(nodes.size());
}

float PathActor::PathT(int frameCount, float length) {
    if (length <= 0) return 0;
    // Length 3 gives a cycle of 24 frames: frame 26 is place 2, so t is 0.25. Adding the cycle
    // keeps a negative count in range: -1 becomes 23, t 2.875.
    const int cycle = FRAMES * int(length);
    return float(((frameCount % cycle) + cycle) % cycle) * STEP;
}

int PathActor::FrameCount() const {
    const GameLink* link = GameLink::Of(*this);
    return link ? link->FrameCount() : 0;
}

Vec3 PathActor::NodePoint(Pos node) const {
    return ScreenVec(pos) + Vec3(float(node.x) * 16, -float(node.y) * 16, 0);
}

std::string PathActor::SceneName(const char* prefix) const {
    std::string s(prefix);
    s += WorldString(world);
    s += facing == TileDir::RIGHT ? "Right" : "Left";
    return s;
}

void PathActor::SetPosition() {
    if (nodes.empty() || !transform) return;
    const size_t n = nodes.size();
    const size_t i = std::min(size_t(std::max(t, 0.f)), n - 1);
    // The last node leads back to the first: with 3 nodes, t 2.25 is a quarter of the way from
    // node 2 to node 0.
    const Pos a = nodes[i], b = nodes[(i + 1) % n];
    const Vec3 pa = NodePoint(a), pb = NodePoint(b);
    const float f = std::clamp(t - float(i), 0.f, 1.f);
    transform->SetLocalPosition(pa + (pb - pa) * f);
    if (a.x > b.x && facing == TileDir::RIGHT) facing = TileDir::LEFT;
    else if (a.x < b.x && facing == TileDir::LEFT) facing = TileDir::RIGHT;
}

void PathActor::Main() {
    if (length <= 0) return;
    t += STEP;
    if (t >= length) t -= length;
    SetPosition();
}

void PathActor::Reset() {
    if (!gameObject || !map || !Catalogue()) return;
    if (gameObject->ActiveSelf()) {
        if (length <= 0) return;
        // Played at the old place, so it must come before t is recomputed; the "respawn" effect
        // below marks the new one.
        map->TempAnim(transform->LocalPosition(), "jump", Catalogue()->Scenes("respawnScenes"), "jump", 0, 0, "fx");
    } else {
        gameObject->SetActive(true);
    }
    t = PathT(FrameCount(), length);
    if (length > 0) SetPosition();
    map->TempAnim(transform->LocalPosition(), "respawn", Catalogue()->Scenes("respawnScenes"), "idle", 0, 0, "fx");
}

PathActor::PathPiece PathActor::GetPathSprite(Pos pp, Pos p, Pos np) {
    if (pp == np) {
        // An end of a back-and-forth path.
        if (pp.y == p.y && p.x >= pp.x) return {Piece::END, Turn::NONE};
        // With the neighbour at (0,0), an end to its right takes NONE, below it RIGHT, above it
        // LEFT and to its left DOWN.
        if (pp.y < p.y) return {Piece::END, Turn::RIGHT};
        return {Piece::END, p.x >= pp.x ? Turn::LEFT : Turn::DOWN};
    }
    if (pp.x == np.x || pp.y == np.y) return {Piece::LINE, pp.y == p.y ? Turn::NONE : Turn::RIGHT};
    // The turn depends on the two sides the neighbours lie on, whichever of them comes first:
    // above and right is DOWN, below and right LEFT, below and left NONE, above and left RIGHT.
    if ((pp.y >= p.y || np.x >= p.x) && (pp.x >= p.x || np.y >= p.y)) {
        if ((pp.y < p.y && np.x > p.x) || (p.x < pp.x && np.y < p.y)) return {Piece::CORNER, Turn::DOWN};
        if ((p.y < pp.y && np.x > p.x) || (p.y < np.y && p.x < pp.x)) return {Piece::CORNER, Turn::LEFT};
        return {Piece::CORNER, Turn::NONE};
    }
    return {Piece::CORNER, Turn::RIGHT};
}

void PathActor::AddPathSprite(Pos cell, Piece piece, Turn turn) {
    const Lib* lib = Catalogue();
    if (!lib) return;
    const char* w = WorldString(world);
    const char* base = piece == Piece::END ? "pathEnd" : piece == Piece::LINE ? "pathLine" : "pathCorner";
    const Sprite* sprite = lib->GetSprite(std::string(base) + w);
    SpriteRenderer* r = Recycler::GetSpriteRenderer(NodePoint(cell), sprite, "checkpointSign", "path", nullptr);
    if (!r) return;
    const Lib::Transforms& turns = Lib::TransformsOf(lib);
    switch (turn) {
        case Turn::NONE: Trans().ApplyTo(r->Object()); break;
        case Turn::RIGHT: turns.rotRight.ApplyTo(r->Object()); break;
        case Turn::LEFT: turns.rotLeft.ApplyTo(r->Object()); break;
        case Turn::DOWN: turns.rotDown.ApplyTo(r->Object()); break;
    }
    renderers.push_back(r);
}

void PathActor::AddPathDots() {
    const size_t n = nodes.size();
    if (n == 0) return;
    std::unordered_set<Pos> drawn;
    // Every node first, with its own piece (an end, a line or a corner), so the walks
    // between nodes never take a node's cell for a line.
    for (size_t i = 0; i < n; ++i) {
        const Pos p = nodes[i];
        // A node visited twice is drawn once, with the piece for its first visit.
        if (!drawn.insert(p).second) continue;
        const PathPiece piece = GetPathSprite(nodes[(i + n - 1) % n], p, nodes[(i + 1) % n]);
        AddPathSprite(p, piece.piece, piece.turn);
    }
    // Then the cells between each node and the one before it (the last before the first,
    // so a closed path is drawn all round), walked from the node.
    for (size_t i = 0; n > 1 && i < n; ++i) {
        const Pos target = nodes[(i + n - 1) % n];
        Pos cur = nodes[i];
        if (cur.DistTo(target) <= 1) continue;
        for (int steps = 0; !(cur == target); ++steps) {
            if (steps > MAX_DOT_STEPS) {
                Log("FAILED TO CREATE PATH DOTS BACKTRACK");
                break;
            }
            // Left goes first, then down, right and up: from (0,0) to (2,1) the walk passes (0,1)
            // and (1,1).
            if (target.x < cur.x) cur.x -= 1;
            else if (target.y > cur.y) cur.y += 1;
            else if (target.x > cur.x) cur.x += 1;
            else cur.y -= 1;
            // Cells already drawn, the target node among them, are skipped, so a two-node path
            // walked both ways is not drawn twice.
            if (drawn.insert(cur).second) AddPathSprite(cur, Piece::LINE, cur.y != target.y ? Turn::RIGHT : Turn::NONE);
        }
    }
}
