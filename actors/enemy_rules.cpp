/*
 * Settles a touch between the character and an enemy by their heights, mirrored between worlds A
 * and B, applies the outcome, and keeps the enemies' marks in the level state. LiveCharacter
 * vouches for the stats that Collide uses without a check.
 */
#include "actors/enemy_rules.h"

#include "actors/game_link.h"
#include "actors/player.h"
#include "actors/player_stats.h"
#include "audio/sound_manager.h"
#include "gfx/lib.h"
#include "level/level_state.h"

namespace EnemyRules {

bool CharacterWins(const Player& p, float enemyY, float aboveA, float belowB) {
    if (p.state == Player::State::SWAP) return true;
    const float y = p.Position().y;
    // The comparison is strict: with enemyY 100 and aboveA 4, a character at 104 loses and one at
    // 104.5 wins.
    if (p.world == TileWorld::A) return y > enemyY + aboveA;
    if (p.world == TileWorld::B) return y < enemyY + belowB;
    return false;
}

void Collide(Tile& enemy, Player& p, bool characterWins) {
    if (!characterWins) {
        p.Hit(&enemy, true);
        return;
    }
    enemy.Death();
    SoundManager::QueueSound("stomp-enemy");
    p.Jump(p.stats->jumpSpeed, false, true);
}

Player* LiveCharacter(const Tile& t) {
    GameLink* link = GameLink::Of(t);
    Player* p = link ? link->ThePlayer() : nullptr;
    return p && p->active && p->stats ? p : nullptr;
}

void MarkDead(Tile& t, bool dead) {
    if (!t.map || !t.chunk) return;
    // Keyed by the tile's place in its chunk, so marking twice or clearing an absent mark changes
    // nothing.
    auto& marks = t.map->Level().Of(*t.chunk).dead;
    if (dead) marks.insert(t.chunkPos);
    else marks.erase(t.chunkPos);
}

void MarkDisabled(Tile& t, bool disabled) {
    if (!t.map || !t.chunk) return;
    auto& marks = t.map->Level().Of(*t.chunk).disabled;
    if (disabled) marks.insert(t.chunkPos);
    else marks.erase(t.chunkPos);
}

void Effect(Tile& t, Vec3 v, const std::string& name, const std::string& scenes, const std::string& scene,
            const std::string& layer, int delay) {
    if (!t.map || !t.Catalogue()) return;
    t.map->TempAnim(v, name, t.Catalogue()->Scenes(scenes), scene, delay, 0, layer);
}

}  // namespace EnemyRules
