#pragma once
// What the enemies that can be stomped (runners, shooters) share: the rule that decides a
// collision with the character, the outcome of that collision, their marks in this life's
// level state, and their one-shot effects.

#include <string>

#include "platform/math_types.h"

class Player;
class Tile;

namespace EnemyRules {

// The character wins a collision with an enemy whose origin is at enemyY when it is
// swapping, when in world A its origin is above enemyY + aboveA, or when in world B it is
// below enemyY + belowB.
bool CharacterWins(const Player& p, float enemyY, float aboveA, float belowB);
// A win kills the enemy (its Death), queues "stomp-enemy" and bounces the character; a
// loss kills the character.
void Collide(Tile& enemy, Player& p, bool characterWins);
// The character of t's game, when it is alive; else null.
Player* LiveCharacter(const Tile& t);

// The dead mark of t's cell in this life: a dead enemy stays hidden when its chunk's
// columns are made again.
void MarkDead(Tile& t, bool dead);
// The disable mark of t's cell: while set, a rebuilt column of the chunk makes no second
// tile there.
void MarkDisabled(Tile& t, bool disabled);

// A one-shot effect of the scene set `scenes` at v on the sorting layer.
void Effect(Tile& t, Vec3 v, const std::string& name, const std::string& scenes, const std::string& scene,
            const std::string& layer, int delay = 0);

}  // namespace EnemyRules
