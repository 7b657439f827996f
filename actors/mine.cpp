/*
 * Gives a mine a round trigger sized by its id and an animation, and turns a touch into a hit on
 * the character if it is alive.
 */
#include "actors/mine.h"

#include "actors/enemy_rules.h"
#include "actors/game_link.h"
#include "actors/player.h"
#include "gfx/anim.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "platform/collider.h"

Mine::Mine(TileContext* m, const TileDef& def)
    : Tile(m, TileDef{def.name, def.cell, "entity", def.rot, def.flippedX, def.chunk}) {}

void Mine::Built() {
    if (!gameObject) return;
    SetWorldById();
    const bool small = id == "MineSmall";
    circle = TakeTrigger(small ? SMALL_RADIUS : LARGE_RADIUS, "mine", [this](Collider& c) { Hit(c); });
    if (circle) colliders.push_back(circle);
    if (renderer && map && Catalogue()) {
        const std::string scene = std::string(small ? "small" : "idle") + WorldString(world);
        anim = map->AddAnim(renderer, Catalogue()->Scenes("mineScenes"), "", false, 0, true);
        anim->SetScene(scene, true);
        // Starting at the game's frame count keeps mines built at different times in step; without
        // a game it is frame 0.
        const GameLink* link = GameLink::Of(*this);
        anim->SetFrame(float(link ? link->FrameCount() : 0));
    }
}

void Mine::Hit(Collider&) {
    if (Player* p = EnemyRules::LiveCharacter(*this)) p->Hit(this, true);
}
