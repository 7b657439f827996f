/*
 * Watches the character's position against the portal's centre and moves it to the wired portal
 * once it has crossed. Built settles the starting state and looks up the target cell once; Main
 * then remembers in activeSide where the character came in, and calls Pass when it is beyond the
 * centre. Pass teleports, freezes and hides the character, and the callback at the end of the
 * camera pan shows it again and hands the flipped side to the far portal.
 */
#include "actors/portal.h"

#include "actors/game_link.h"
#include "actors/player.h"
#include "actors/player_stats.h"
#include "audio/sound_manager.h"
#include "gfx/anim.h"
#include "gfx/lib.h"
#include "platform/collider.h"
#include "platform/scene_object.h"
#include "world/chunk.h"

Portal::Portal(TileContext* m, const TileDef& def) : Actor(m, def) {}

void Portal::Built() {
    SetWorldById();
    if (world == World::B) {
        top = Vec3(0, -40, 0);
        bottom = Vec3(0, 8, 0);
    }
    const bool wiredOn = map && map->GetSwitchSetting(*this);
    // A switch that is on reverses the name's default: an "Off" portal becomes ON, another one
    // OFF. Without a map the switch counts as off.
    state = wiredOn != OffByName() ? State::OFF : State::ON;
    if (map) map->AddActor(this);
    FindTarget();
    if (renderer && map && Catalogue()) anim = map->AddAnim(renderer, Catalogue()->Scenes("portalScenes"), "");
    ShowState(false);
    if (gameObject) {
        std::vector<BoxCollider*> boxes;
        gameObject->GetAll(boxes);
        for (BoxCollider* b : boxes) {
            if (!b->IsTrigger()) continue;
            hitBox = b;
            break;
        }
    }
}

void Portal::FindTarget() {
    if (!chunk) return;
    const auto* group = chunk->conn.Find(chunkPos);
    if (!group) return;
    const Chunk::Layer& entities = chunk->layers[Chunk::ENTITY];
    for (const Pos& p : *group) {
        const std::string* cell = entities.Find(p);
        if (!cell || cell->find("Portal") == std::string::npos) continue;
        targetPos = p;
        // A capital A anywhere in the cell's text makes the target world A, so the tile names must
        // keep to that.
        targetWorld = cell->find('A') != std::string::npos ? World::A : World::B;
        hasTarget = true;
        return;
    }
}

void Portal::ShowState(bool animate) {
    if (!anim) return;
    const char* w = WorldString(world);
    if (state == State::ON) anim->SetScene(std::string(animate ? "toOn" : "idle") + w);
    else anim->SetScene(std::string(animate ? "toOff" : "off") + w);
}

bool Portal::HitBoxMeetsPlayer() const {
    const GameLink* link = GameLink::Of(*this);
    const Player* p = link ? link->ThePlayer() : nullptr;
    if (!p || !p->stats || !p->stats->bodyBox || !hitBox || !transform) return false;
    const Vec3 me = transform->LocalPosition(), it = p->Position();
    // Worked out from positions, not contacts. Without offsets, a hit box 16 wide at x 100 and a
    // body 10 wide meet from body x 87 to 113.
    const Vec2 a = Vec2(me.x, me.y) + hitBox->Offset(), ha = hitBox->Size() * 0.5f;
    const Vec2 b = Vec2(it.x, it.y) + p->stats->bodyBox->Offset(), hb = p->stats->bodyBox->Size() * 0.5f;
    return a.x - ha.x <= b.x + hb.x && b.x - hb.x <= a.x + ha.x && a.y - ha.y <= b.y + hb.y &&
           b.y - hb.y <= a.y + ha.y;
}

void Portal::Main() {
    GameLink* link = GameLink::Of(*this);
    Player* p = link ? link->ThePlayer() : nullptr;
    if (!p || !p->active || !transform) return;
    if (!HitBoxMeetsPlayer()) {
        activeSide = TileDir::NONE;
        return;
    }
    const float x = transform->LocalPosition().x, px = p->Position().x;
    // Chosen once per visit, even while OFF: if the portal is switched on after the character has
    // passed the centre inside it, the crossing counts at once.
    if (activeSide == TileDir::NONE) activeSide = x > px ? TileDir::LEFT : TileDir::RIGHT;
    if (state == State::OFF) return;
    p->ignoreBumpDir = FLIP_DIR[activeSide];
    p->ignoreBumpCount = link->FrameCount();
    const bool crossed = (activeSide == TileDir::LEFT && px > x) || (activeSide == TileDir::RIGHT && px < x);
    if (crossed && hasTarget) Pass();
}

void Portal::Pass() {
    GameLink* link = GameLink::Of(*this);
    Player* p = link ? link->ThePlayer() : nullptr;
    if (!p) return;
    if (anim) anim->SetScene(std::string("hit") + WorldString(world));
    const bool sameWorld = targetWorld == world;
    // The far end of this portal is where a portal of the other world has its bottom.
    const Vec3 o = sameWorld ? bottom : top;
    // The offset is measured from this portal's bottom. With the portal at y 100 in A and the
    // character at 65, it is 65 - 60 = 5; a target at y 200 gives 200 - 40 + 5 = 165 in A, and 200
    // + 8 - 5 = 203 in B.
    Vec3 offset = p->Position() - (transform->LocalPosition() + bottom);
    if (!sameWorld) offset.y = -offset.y;
    const Vec3 dest = ScreenVec(chunk->GetPos() + targetPos) + o + offset;
    p->Teleport(dest, targetWorld);
    // Must follow Teleport, which switches physics back on when the world changes. The animation
    // is also read after it, as Teleport may have swapped it for the other world's twin, and
    // before "hide" replaces it.
    p->SetPhysActive(false);
    targetScene = p->CurrentAnim();
    p->SetAnim("hide");
    SoundManager::QueueSound("portal");
    link->Count(RunEvent::TELEPORT);
    // The end of the pan is told by value: this portal may be collected while the camera
    // travels to the far one.
    Chunk* c = chunk;
    const Pos to = targetPos;
    const TileDir side = activeSide;
    const std::string scene = targetScene;
    TileContext* m = map;
    link->CameraPan(p->Position(), PAN_FRAMES,
                    [link, c, to, side, scene, m] {
                        Player* player = link->ThePlayer();
                        if (player) player->SetPhysActive(true);
                        auto* far = dynamic_cast<Portal*>(m->TileAt(*c, to));
                        if (!far || !far->active) return;
                        // The character stands just past the far centre, so it has to walk back
                        // over it to return.
                        far->activeSide = FLIP_DIR[side];
                        if (far->anim) far->anim->SetScene(std::string("hit") + WorldString(far->world));
                        if (player) player->SetAnim(scene);
                        SoundManager::QueueSound("portal-end");
                    },
                    p->facing, targetWorld);
}

void Portal::SwitchToggle(bool animate) {
    state = state == State::ON ? State::OFF : State::ON;
    ShowState(animate);
}

void Portal::SwitchState(bool on) {
    const State wanted = on != OffByName() ? State::OFF : State::ON;
    // Same rule as in Built; an unchanged state does not replay its change scene.
    if (wanted != state) SwitchToggle(true);
}

// Goes back to the state the name gives, without asking the wired switches as Built does.
void Portal::Reset() {
    if ((OffByName() && state == State::ON) || (!OffByName() && state == State::OFF)) SwitchToggle(true);
}

void Portal::Kill(bool) {
    if (anim) anim->active = false;
    Tile::Kill(false);
}
