/*
 * Turns the character's first touch of a circular sensor into the end of the game. Built hands the
 * sensor to the map with a callback to Hit, which stops the character, puts the link into its
 * ending, hides the cannon and shows a separate animation object in its place. That animation's
 * callback calls EndGame, so the game leaves only after the firing.
 */
#include "actors/end_cannon.h"

#include "actors/game_link.h"
#include "actors/player.h"
#include "audio/sound_manager.h"
#include "gfx/lib.h"
#include "gfx/movie_anim.h"
#include "gfx/recycler.h"
#include "platform/collider.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

EndCannon::EndCannon(TileContext* m, const TileDef& def)
    : Tile(m, TileDef{"EndCannon", def.cell, "entity", def.rot, def.flippedX, def.chunk}) {}

void EndCannon::Built() {
    if (!gameObject || !map) return;
    sensor = gameObject->Get<CircleCollider>();
    if (!sensor) return;
    map->RegisterCollider(sensor, this);
    map->AddColliderEnter(sensor, [this](Collider& c) { Hit(c); });
}

void EndCannon::Hit(Collider&) {
    if (triggered) return;
    GameLink* link = GameLink::Of(*this);
    Player* p = link ? link->ThePlayer() : nullptr;
    if (!p || !p->active) return;
    // Set only after a live character is found: a touch without one leaves the cannon ready for
    // the next.
    triggered = true;
    p->Ending();
    link->StartEnding(ScreenVec(pos + Pos(0, 2)));
    link->HideUI();
    const Vec3 at = transform ? transform->LocalPosition() : ScreenVec(pos);
    if (gameObject) gameObject->SetActive(false);
    // The firing: a copy of the catalogue's animation object where the cannon stood; when
    // it is over (and the smoke has hung a while) the game leaves for the ending.
    auto source = Catalogue() ? Catalogue()->GetTemplate("endCannonAnimFab") : nullptr;
    if (source) animFab = Recycler::Get(at, *source, "endCannonAnim", Anchor());
    if (animFab) animFab->SetLocalPosition(at);
    SpriteRenderer* r = animFab ? animFab->Get<SpriteRenderer>() : nullptr;
    // EndGame must be reached on either path, because StartEnding has already run: with no
    // renderer, map or catalogue there is no animation to call back.
    if (r && map && Catalogue()) {
        auto movie = std::make_unique<MovieAnim>(r, Catalogue()->Scenes("endCannonScenes"), "fire",
                                                 [link] { link->EndGame(); });
        movie->hold = ENDING_HOLD;
        map->AdoptAnim(std::move(movie));
    } else {
        link->EndGame();  // nothing to show: straight to the ending
    }
    SoundManager::QueueSound("end-cannon-squeak");
}

void EndCannon::Kill(bool) {
    // The map's callback holds this object, so the sensor is taken off the map before the pointer
    // is cleared.
    if (sensor && map) map->ForgetCollider(sensor);
    sensor = nullptr;
    Tile::Kill(false);
}
