// The character's part in the ending: the end cannon swallows it.

#include "actors/player.h"
#include "actors/player_stats.h"
#include "platform/rigid_body.h"

void Player::Ending() {
    SetAnim("hide");
    if (stats) stats->speed = 0;
    if (body) body->SetGravityScale(0);
    SetVelocity(Vec2(0, 0));
    state = State::ENDING;
}
