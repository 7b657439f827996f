#include "actors/anim_tile.h"

#include <memory>

#include "actors/game_link.h"
#include "actors/player.h"
#include "gfx/anim_move.h"
#include "gfx/lib.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "util/rng.h"

namespace {
// The backdrop's cloud drawing of each world's list.
constexpr int CLOUD_ENTRY = 4;
}  // namespace

AnimTile::AnimTile(TileContext* m, const TileDef& def) : Tile(m, def) {}

void AnimTile::Built() {
    if (id != "CloudA" && id != "CloudB") return;
    const Lib* lib = Catalogue();
    if (renderer && lib) {
        const SpriteList& list = lib->List(id == "CloudB" ? "backgroundB" : "backgroundA");
        if (int(list.frames.size()) > CLOUD_ENTRY) renderer->sprite = list.frames[CLOUD_ENTRY];
        renderer->SetSortingLayer("back");
        renderer->sortingOrder -= 1000;  // behind every other backdrop piece
    }
    if (!map || !renderer) return;
    // Waits for the character when it would drift far ahead of it.
    TileContext* m = map;
    auto drift = std::make_unique<AnimMove>(renderer, Vec3(-Rng::GetFloat(1), 0, 0), [m](Vec3& v) {
        return m->Listener() && m->Listener()->PlayerPosition(v);
    });
    anim = map->AdoptAnim(std::move(drift));
}
