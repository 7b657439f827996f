/*
 * Moves a shot in a straight line and decides what ends it. Built makes the trigger and registers
 * the actor, then Assign must supply position, speed, world and drawing. Each Main looks for
 * obstacles at the current position, moves, and then bursts or checks the view. The endings go
 * through Kill, which leaves the burst effect behind.
 */
#include "actors/bullet.h"

#include <vector>

#include "actors/enemy_rules.h"
#include "actors/game_link.h"
#include "actors/player.h"
#include "actors/shooter.h"
#include "gfx/anim.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "platform/collider.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

Bullet::Bullet(TileContext* m, const TileDef& def) : Actor(m, def) {}

void Bullet::Built() {
    if (!gameObject) return;
    circle = TakeTrigger(RADIUS, "bullet", [this](Collider& c) { Hit(c); });
    if (circle) colliders.push_back(circle);
    aliveCount = ALIVE_DELAY;
    if (map) map->AddActor(this);
}

void Bullet::Assign(Shooter* s, World w, TileDir f) {
    // A bullet that already has a shooter keeps it, and one without a transform on either side
    // stays unassigned.
    if (shooter || !s || !s->transform || !transform) return;
    dir = facing = f;
    world = w;
    shooter = s;
    shooterCollider = s->collider;
    const Vec2 off = s->rayOffset;
    // The muzzle offset is mirrored with the facing: an off.x of 3 starts the bullet 12 units to
    // the left or 12 to the right.
    const float dx = f == TileDir::LEFT ? -15 + off.x : 15 - off.x;
    transform->SetLocalPosition(s->transform->LocalPosition() + Vec3(dx, 3 * float(WORLD_SCALE[w]) + off.y, 0));
    speed = Vec3(f == TileDir::LEFT ? -SPEED : SPEED, 0, 0);
    if (renderer && map && Catalogue()) {
        anim = map->AddAnim(renderer, Catalogue()->Scenes("bulletScenes"),
                            std::string("idle") + WorldString(w) + DIR_TO_STRING[f]);
    }
    if (renderer && s->renderer) renderer->sortingOrder = s->renderer->sortingOrder + 1;
}

bool Bullet::Blocked() {
    static std::vector<Collider*> found;  // kept, so a frame allocates nothing
    const Vec3 p = transform->LocalPosition();
    gameObject->GetScene().Physics().OverlapCircleAll(Vec2(p.x, p.y), RADIUS, Layers().tileLedgeFloorMask[world], found,
                                                      false);
    for (Collider* c : found) {
        // The bullet starts close to its shooter, whose own collider must not burst it.
        if (!c || c == shooterCollider || c->IsTrigger()) continue;
        Tile* t = map ? map->TileOf(c) : nullptr;
        // A flap opening the bullet's way lets it through; everything else stops it.
        if (!t || !t->effector || !t->anim || t->effectorDir != facing || !t->transform) return true;
        const float fx = t->transform->LocalPosition().x;
        // For a bullet flying left at a flap centred on x 100, 99 is past and 100 is not yet. The
        // scene name test below keeps a flap already in motion from being triggered again.
        const bool past = facing == TileDir::LEFT ? p.x < fx : p.x > fx;
        if (past && t->anim->name != std::string("flap") + WorldString(t->world)) t->FlapTrigger();
    }
    return false;
}

void Bullet::Main() {
    if (!transform) return;
    if (!EnemyRules::LiveCharacter(*this)) {
        Kill(true);
        return;
    }
    // Obstacles are tested before the step but the step is still taken, so a bullet stopped at x
    // 50 flying right bursts at 54.
    const bool stopped = Blocked();
    transform->SetLocalPosition(transform->LocalPosition() + speed);
    if (stopped) {
        Kill(true);
        return;
    }
    GameLink* link = GameLink::Of(*this);
    // The count is compared before it drops: from 30, the first 31 passes see 30 down to 0, and
    // the 32nd is the first that may remove the bullet for being out of view.
    if (aliveCount-- < 0 && link && !link->OnScreen(transform->LocalPosition(), OFF_SCREEN_BORDER)) Kill(true);
}

void Bullet::Hit(Collider&) {
    if (!active) return;
    if (Player* p = EnemyRules::LiveCharacter(*this)) p->Hit(this, true);
    Kill(true);
}

void Bullet::Death() { Kill(true); }

void Bullet::Kill(bool pool) {
    // The guard keeps a second call from playing another burst. The effect is placed before
    // Tile::Kill, while the bullet's position is still at hand.
    if (killed) return;
    if (transform) {
        EnemyRules::Effect(*this, transform->LocalPosition(), "bulletDie", "bulletScenes",
                           std::string("die") + WorldString(world), "fx");
    }
    Tile::Kill(pool);
}
