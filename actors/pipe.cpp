#include "actors/pipe.h"

#include <vector>

#include "actors/game_link.h"
#include "actors/player.h"
#include "gfx/anim.h"
#include "gfx/lib.h"
#include "platform/collider.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

namespace {

using D = TileDir;

// Open sides of pieces 1 to 10; world B's corners are world A's turned over.
constexpr TileDir TILE_DIRS_A[Pipe::PIECES] = {
    D::LEFT | D::RIGHT, D::UP | D::DOWN, D::LEFT | D::RIGHT, D::UP | D::DOWN, D::DOWN | D::LEFT,
    D::RIGHT | D::DOWN, D::LEFT | D::RIGHT, D::LEFT | D::RIGHT, D::ALL_DIRS, D::UP | D::LEFT};
constexpr TileDir TILE_DIRS_B[Pipe::PIECES] = {
    D::LEFT | D::RIGHT, D::UP | D::DOWN, D::LEFT | D::RIGHT, D::UP | D::DOWN, D::UP | D::LEFT,
    D::UP | D::RIGHT, D::LEFT | D::RIGHT, D::LEFT | D::RIGHT, D::ALL_DIRS, D::DOWN | D::LEFT};

// One of LEFT and RIGHT (alone of the two in d) becomes the other: the mirror of a cell.
TileDir MirrorSides(TileDir d) {
    const bool left = Any(d & D::LEFT), right = Any(d & D::RIGHT);
    if (left == right) return d;
    return (d & ~(D::LEFT | D::RIGHT)) | (left ? D::RIGHT : D::LEFT);
}

}  // namespace

TileDir Pipe::TileDirs(World w, int piece) {
    if (piece < 1 || piece > PIECES) return D::NONE;
    return (w == World::B ? TILE_DIRS_B : TILE_DIRS_A)[piece - 1];
}

TileDir Pipe::MouthDir(int piece) { return piece == 7 ? D::LEFT : piece == 8 ? D::RIGHT : D::NONE; }

Pipe::Pipe(TileContext* m, const TileDef& def)
    : Tile(m, TileDef{def.name, def.cell, "entity", def.rot, def.flippedX, def.chunk}) {
    prop |= TileProp::PUFFS;
}

void Pipe::Built() {
    SetWorldById();
    const auto turned = [this](TileDir d) {
        if (flippedX) d = MirrorSides(d);
        return TileDir(RotateBits(int32_t(d), -rot, int32_t(D::ALL_DIRS), 4));
    };
    pipeDir = turned(TileDirs(world, idN));
    entryDir = turned(MouthDir(idN));
    isCorner = idN == 5 || idN == 6 || idN == 10;
    TakeColliders();
    if (entryDir == D::NONE || !gameObject || !map || !Catalogue()) return;
    // The mouth's swallowing drawing, in front of the character.
    if (SceneObject* look = gameObject->FindChild("mouth")) {
        if (auto* r = look->Get<SpriteRenderer>()) {
            anim = map->AddAnim(r, Catalogue()->Scenes("pipeScenes"), std::string("enter") + WorldString(world), false, 0,
                                true);
        }
    }
}

void Pipe::TakeColliders() {
    if (!gameObject || !map) return;
    // The walls are on the child "body" (a layer of both worlds), the mouth's sensor on
    // "sensor" (the detector layer).
    if (SceneObject* body = gameObject->FindChild("body")) {
        std::vector<Collider*> parts;
        body->GetAll(parts);
        for (Collider* c : parts) {
            if (c->IsTrigger()) continue;
            if (!collider) collider = c;
            else colliders.push_back(c);
            map->RegisterCollider(c, this);
        }
    }
    if (SceneObject* s = gameObject->FindChild("sensor")) sensor = s->Get<CircleCollider>();
    if (sensor && entryDir != D::NONE) {
        map->RegisterCollider(sensor, this);
        map->AddColliderEnter(sensor, [this](Collider& c) { Hit(c); });
        colliders.push_back(sensor);  // forgotten with the others when the piece goes
    } else {
        sensor = nullptr;
    }
}

int Pipe::FramesSinceUse() const {
    const GameLink* link = GameLink::Of(*this);
    return (link ? link->FrameCount() : 0) - exitCount;
}

void Pipe::Hit(Collider&) {
    const GameLink* link = GameLink::Of(*this);
    Player* p = link ? link->ThePlayer() : nullptr;
    if (!p || !p->active || FramesSinceUse() <= EXIT_DELAY || p->state != Player::State::IDLE) return;
    EnterPipe();
}

void Pipe::EnterPipe() {
    const GameLink* link = GameLink::Of(*this);
    Player* p = link ? link->ThePlayer() : nullptr;
    if (!p) return;
    UsePipe();
    p->BeginPipe(*this);
    if (anim) anim->SetScene(std::string("entering") + WorldString(world));
}

void Pipe::UsePipe() {
    const GameLink* link = GameLink::Of(*this);
    exitCount = link ? link->FrameCount() : 0;
}

void Pipe::Kill(bool) {
    // The character must not keep a piece that is gone.
    if (const GameLink* link = GameLink::Of(*this)) {
        if (Player* p = link->ThePlayer()) p->ForgetPipe(*this);
    }
    sensor = nullptr;
    Tile::Kill(false);
}
