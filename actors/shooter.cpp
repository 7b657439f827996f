/*
 * Runs a fixed enemy that looks along its facing and fires on a countdown. While count is zero,
 * Main casts a ray, and a sighting loads the count; later frames run it down, starting the shoot
 * scene and then calling Shoot on the way. Contacts go through Hit, which may end in Death; that
 * hides the object until Reset shows it again.
 */
#include "actors/shooter.h"

#include "actors/bullet.h"
#include "actors/enemy_rules.h"
#include "actors/game_link.h"
#include "actors/player.h"
#include "actors/player_stats.h"
#include "audio/sound_manager.h"
#include "gfx/anim.h"
#include "gfx/lib.h"
#include "platform/collider.h"
#include "platform/contact_events.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

Shooter::Shooter(TileContext* m, const TileDef& def) : Actor(m, def) {}

void Shooter::Built() {
    if (!gameObject) return;
    SetWorldById();
    // The facing is drawn by the scenes (their Right ones mirror the drawing).
    gameObject->SetLocalRotation(Quat(1, 0, 0, 0));
    bc = gameObject->Get<BoxCollider>();
    collider = bc;
    // Serves twice: as the start of the sight ray and, by its y, as the stomp threshold in Hit.
    if (bc) rayOffset = bc->Offset();
    if (map && collider) {
        map->RegisterCollider(collider, this);
        map->AddCollisionEnter(collider, [this](const Collision& c) { Hit(c); });
    }
    if (renderer && map && Catalogue()) anim = map->AddAnim(renderer, Catalogue()->Scenes("shooterScenes"), Scene("idle"));
    prop |= TileProp::STOMP_DEATH;
    if (map) map->AddActor(this);
    CheckDeadHide();
}

std::string Shooter::Scene(const char* action) const {
    return std::string(action) + WorldString(world) + DIR_TO_STRING[facing];
}

bool Shooter::Hidden() const { return !anim || anim->name == "hide"; }

void Shooter::Main() {
    if (!EnemyRules::LiveCharacter(*this)) {
        // Dropping the count also cancels a shot that was already on its way.
        count = 0;
        return;
    }
    if (count > 0) {
        const float before = count;
        count -= 1;
        // Tests the crossing, so each step happens once per cycle. Loaded with 45, the count goes
        // from 41 to 40 on the 5th frame after the sighting and starts the scene, and from 26 to
        // 25 on the 20th and fires.
        if (before > SHOOT_SCENE && count <= SHOOT_SCENE) {
            if (anim) anim->SetScene(Scene("shoot"));
        } else if (before > FIRE && count <= FIRE) {
            Shoot();
        }
    } else if (!Hidden() && transform) {
        const Player* character = EnemyRules::LiveCharacter(*this);
        const Vec3 p = transform->LocalPosition();
        const Vec3 ahead = DIR_TO_STEP[facing];
        cast = gameObject->GetScene().Physics().RayCast(Vec2(p.x, p.y) + rayOffset, Vec2(ahead.x, ahead.y), SIGHT,
                                                         Layers().bumpMask[world] | Layers().playerMask[world]);
        // A wall nearer than the character is what the ray returns, and it fails this comparison.
        if (cast && cast->collider == character->stats->bodyBox) count += DELAY;
    }
}

void Shooter::Shoot() {
    SoundManager::QueueSound("shoot");
    if (!chunk) return;
    Tile* t = Tile::CreateTile(map, TileDef{"Bullet", Pos(0, 0), "tile", 0, false, chunk});
    // The bullet is created with the fixed cell (0, 0); its shooter, world and facing reach it
    // here.
    if (auto* bullet = dynamic_cast<Bullet*>(t)) bullet->Assign(this, world, facing);
}

void Shooter::Hit(const Collision&) {
    if (Hidden() || !transform) return;
    Player* p = EnemyRules::LiveCharacter(*this);
    if (!p) return;
    const float k = rayOffset.y;
    EnemyRules::Collide(*this, *p, EnemyRules::CharacterWins(*p, transform->LocalPosition().y, k, k));
}

void Shooter::Death() {
    // Hidden also covers a missing anim, so anim can be used below without a check.
    if (Hidden() || !gameObject) return;
    EnemyRules::MarkDead(*this, true);
    EnemyRules::Effect(*this, transform->LocalPosition(), "shooterDie", "shooterScenes", Scene("die"), "tile");
    anim->SetScene("hide");
    gameObject->SetActive(false);
    if (GameLink* link = GameLink::Of(*this)) link->Count(RunEvent::KILL, id);
}

void Shooter::Reset() {
    if (!gameObject) return;
    // A living shooter just goes back to its idle scene; the respawn effect is for one that Death
    // had switched off.
    if (gameObject->ActiveSelf()) {
        if (anim) anim->SetScene(Scene("idle"));
    } else {
        gameObject->SetActive(true);
        const Vec3 p = transform->LocalPosition();
        EnemyRules::Effect(*this, p + Vec3(rayOffset.x, rayOffset.y * float(WORLD_SCALE[world]), 0), "respawn",
                           "respawnScenes", "idle", "deathFx");
        if (anim) anim->DelayScene(RESPAWN_DELAY, Scene("idle"), true);
    }
    EnemyRules::MarkDead(*this, false);
}

void Shooter::Kill(bool) {
    if (killed) return;
    Tile::Kill(false);
}
