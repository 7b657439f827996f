/*
 * Switches the gap cells of the ground line between floor and hole. Built reads the group's
 * current state from the LevelState, makes the floor collider, edge colliders and line sprites
 * once, and adds the tile to the group's list. SetGroupActive later walks that list and toggles
 * each tile, which enables or disables those same parts. Because toggling only inverts, the
 * activated flag of a listed tile has to agree with the group's active flag between calls. Reset
 * restores that agreement after a new life, and Kill takes the tile off the list.
 */
#include "level/space.h"

#include <algorithm>

#include "gfx/anim.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "level/level_state.h"
#include "platform/collider.h"
#include "platform/physics_world.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "util/rng.h"
#include "world/chunk.h"
#include "world/space_group.h"

void Space::Register() {
    Tile::RegisterClass("Space", [](TileContext* map, const TileDef& def) -> Tile* { return Tile::Make<Space>(map, def); });
}

// Only live tiles are toggled here; a column streamed in later picks the flag up in Built. Asking
// for the state the group already has returns early, because Toggle inverts and a repeated call
// would open a closed gap.
void Space::SetGroupActive(LevelState& level, const SpaceGroup& g, bool active) {
    SpaceGroupState& state = level.Of(g);
    if (state.active == active) return;
    for (Space* tile : state.tiles) tile->Toggle();
    state.active = active;
}

void Space::ToggleGroup(LevelState& level, const SpaceGroup& g) { SetGroupActive(level, g, !level.Of(g).active); }

Space::Space(TileContext* m, const TileDef& def)
    : Tile(m, TileDef{def.name, def.cell, "entity", def.rot, def.flippedX, def.chunk}) {}

void Space::Built() {
    prop |= TileProp::PUFFS;
    const auto it = chunk->spaceGroupLookup.find(chunkPos);
    spaceGroup = it == chunk->spaceGroupLookup.end() ? nullptr : it->second;
    activated = true;
    if (spaceGroup && map) {
        SpaceGroupState& state = map->Level().Of(*spaceGroup);
        state.tiles.push_back(this);
        // A tile streamed in after its switch was thrown starts in the group's state, not in the
        // default closed one.
        activated = state.active;
    }
    const Lib* lib = Catalogue();
    if (!gameObject || !lib) return;
    if (world != World::A && world != World::B) SetWorld(World::A);
    const Sprite* closed = lib->GetSprite(world == World::B ? "spaceB" : "spaceA");
    if (activated && renderer) renderer->sprite = closed;
    // An open tile was not given the closed sprite above, so the collider takes its size from
    // whatever sprite the renderer holds, or from the closed one if there is none.
    const Sprite* shape = renderer && renderer->sprite ? renderer->sprite : closed;
    collider = Recycler::GetBoxCollider(Vec3(0, 0, 0), Vec2(float(shape->w), float(shape->h)), Vec2(0, 0),
                                        Layers().floorLayer[world], id.c_str(), gameObject);
    // The collider exists even while the gap is open, only disabled, so SetActivated never has to
    // build one.
    collider->SetEnabled(activated);
    if (map) map->RegisterCollider(collider, this);

    const TileDir* sides = chunk->floorLines.Find(chunkPos);
    if (sides) {
        const auto has = [&](TileDir d) { return Any(*sides & d); };
        // UP is tested first: a cell exposed above and below gets its line and edge on top only.
        // RIGHT and LEFT are handled separately below and can come in addition.
        if (has(TileDir::UP)) {
            // A gap's top cell carries the backdrop strip as the floor beside it does.
            if (TileContext::IsNoFloorRow(map ? map->GetFloorY(pos.x) : 0) && Recycler::Current()) AddGroundStrip();
            LineAnim(Vec3(0, 8, 0));
            AddEdgeCollider(TileDir::UP);
        } else if (has(TileDir::DOWN)) {
            LineAnim(Vec3(0, -8, 0));
            AddEdgeCollider(TileDir::DOWN);
        }
        for (const auto& [d, x] : {std::pair{TileDir::RIGHT, 8.0f}, std::pair{TileDir::LEFT, -8.0f}}) {
            if (!has(d)) continue;
            SpriteRenderer* r = Recycler::GetSpriteRenderer(Vec3(x, 0, 0), lib->GetSprite("floorLineVert"),
                                                            "groundLine", "lineVert", gameObject);
            if (d == TileDir::LEFT) r->Object().SetLocalRotation(Lib::TransformsOf(Catalogue()).flipHoriz.localRotation);
            renderers.push_back(r);
            AddEdgeCollider(d);
        }
    }
    // LineAnim starts its scene as idle whatever the state, so a tile built open has to switch it
    // off here.
    if (!activated && anim) anim->SetScene("off");
}

void Space::LineAnim(Vec3 at) {
    const Lib* lib = Catalogue();
    const SpriteList& line = lib->List("floorLineHoriz");
    SpriteRenderer* r = Recycler::GetSpriteRenderer(at, line.frames.empty() ? nullptr : line.frames[0], "groundLine",
                                                    "lineHoriz", gameObject);
    renderers.push_back(r);
    if (!map) return;
    anim = map->AddAnim(r, lib->Scenes("floorLineScenes"), std::string("idle") + WorldString(map->PlayerWorld()));
    if (anim->scene) anim->SetFrame(Rng::GetFloat(float(anim->scene->FrameCount())));
    map->AddFloorAnim(anim);
}

// Puts a box one cell out in direction d, on the other world's floor layer. For RIGHT with a
// 16-wide sprite the box is centred at x 16 and spans 8 to 24, so it begins at the line drawn at x
// 8. It is registered to this tile, so TileOf leads from it back here.
void Space::AddEdgeCollider(TileDir d) {
    const Sprite* shape = renderer && renderer->sprite ? renderer->sprite : nullptr;
    const Vec2 size = shape ? Vec2(float(shape->w), float(shape->h)) : Vec2(16, 16);
    const World other = FLIP_WORLD[world];
    const std::string edgeName = std::string("Edge") + WorldString(other);
    BoxCollider* edge = Recycler::GetBoxCollider(DIR_TO_STEP[d] * 16.0f, size, Vec2(0, 0), Layers().floorLayer[other],
                                                 edgeName.c_str(), gameObject);
    edge->SetEnabled(activated);
    if (map) map->RegisterCollider(edge, this);
    edges.push_back(edge);
}

void Space::SetActivated(bool state) {
    const Lib* lib = Catalogue();
    // The flip effect is named for the tile's own world when the gap closes and for the other
    // world when it opens.
    const World shown = state ? world : FLIP_WORLD[world];
    if (lib && renderer) renderer->sprite = state ? lib->GetSprite(world == World::B ? "spaceB" : "spaceA") : lib->blank;
    if (anim) {
        if (state) {
            anim->SetScene(std::string("idle") + WorldString(map ? map->PlayerWorld() : World::A));
            if (anim->scene) anim->SetFrame(Rng::GetFloat(float(anim->scene->FrameCount())));
        } else {
            anim->SetScene("off");
        }
    }
    if (map && lib && transform) {
        map->TempAnim(transform->Position(), std::string("flip") + WorldString(shown), lib->Scenes("spaceFlipScenes"),
                      std::string("to") + WorldString(shown), 0, 0, "back");
    }
    for (BoxCollider* e : edges) e->SetEnabled(state);
    if (collider) collider->SetEnabled(state);
    activated = state;
    if (!state || !map || !transform) return;

    // Closing the gap kills whatever monster stands in it.
    const Vec3 centre = transform->Position();
    std::vector<Collider*> found;
    transform->GetScene().Physics().OverlapAreaAll(Vec2(centre.x - 8, centre.y - 8), Vec2(centre.x + 8, centre.y + 8),
                                                  Layers().allMonsterMask, found);
    std::vector<Tile*> victims;
    for (Collider* c : found) {
        Tile* t = map->TileOf(c);
        // A monster may own several colliders in the box; listing it once makes Death run once.
        // All owners are looked up before the first Death, because a kill removes entries from the
        // table TileOf reads.
        if (t && t != this && t->active && std::find(victims.begin(), victims.end(), t) == victims.end()) {
            victims.push_back(t);
        }
    }
    for (Tile* t : victims) {
        if (!t->saveFromGarbage) t->Death();  // the player (saved from garbage) never dies here
    }
}

void Space::Reset() {
    if (!spaceGroup || !map) return;
    // The new life empties the group's tile list; a tile still alive joins it again, so
    // the next toggle reaches it.
    SpaceGroupState& state = map->Level().Of(*spaceGroup);
    auto& list = state.tiles;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    // The two flags differ here, so the inverse of activated is the group's state.
    if (activated != state.active) SetActivated(!activated);
}

void Space::Kill(bool pool) {
    // Tile::Kill sets killed, so this part has to run before it. Leaving the group's list keeps a
    // later toggle from reaching a dead tile.
    if (!killed) {
        if (spaceGroup && map) {
            auto& list = map->Level().Of(*spaceGroup).tiles;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
        }
        // The base class knows only collider and colliders, so the edges are unregistered and
        // given back here.
        for (BoxCollider* e : edges) {
            if (map) map->ForgetCollider(e);
            if (pool) Recycler::Put(e);
        }
        edges.clear();
    }
    Tile::Kill(pool);
}
