// The character's teleport: placed at a point at once, in the same or the other world,
// with its drawing turned to that world and the camera following slowly.

#include "actors/game_link.h"
#include "actors/player.h"
#include "actors/player_stats.h"
#include "gfx/anim.h"
#include "gfx/lib.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/scene_object.h"

void Player::Teleport(Vec3 dest, World w) {
    if (!transform || !stats) return;
    if (stats->bodyBox) stats->bodyBox->SetEnabled(false);
    if (w != world) {
        SetPhysActive(false);
        SetWorld(w);
        FixWorldAnim();
        SetPhysActive(true);
        if (map) map->FlipFloorAnims(w);
    }
    if (GameLink* link = Link()) link->TeleportCamera();
    transform->SetLocalPosition(dest);
    StupidPlatformEffectors();
    if (stats->bodyBox) stats->bodyBox->SetEnabled(true);
    UpdateMove();
}

void Player::FixWorldAnim() {
    if (!anim || !Catalogue()) return;
    const auto twin = Catalogue()->worldNameSwap.find(anim->name);
    if (twin == Catalogue()->worldNameSwap.end()) {
        Log("No worldNameSwap for %s", anim->name.c_str());
        return;
    }
    const float frame = anim->frame;
    anim->SetScene(twin->second, true);
    anim->SetFrame(frame);
}
