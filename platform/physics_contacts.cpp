// The contact side of the physics world: the layer filter, one-way platforms and the
// contact events of each step.

#include <algorithm>
#include <cmath>

#include "platform/behaviour.h"
#include "platform/collision_layers.h"
#include "platform/effector.h"
#include "platform/physics_internal.h"
#include "platform/rigid_body.h"
#include "platform/scene_object.h"

namespace {

// The order of the values is the order of delivery: DeliverEvents counts from the first to the
// last, so trigger events come before collisions, and enters before stays before exits.
enum EventKind : uint8_t {
    TRIGGER_ENTER,
    TRIGGER_STAY,
    TRIGGER_EXIT,
    COLLISION_ENTER,
    COLLISION_STAY,
    COLLISION_EXIT
};

// The live effector acting through this collider, or null.
const PlatformEffector* EffectorOf(const Collider& collider) {
    if (!collider.UsedByEffector()) return nullptr;
    const auto* effector = collider.Object().Get<PlatformEffector>();
    // With useOneWay off the effector counts as absent, so PreSolve leaves out its side friction
    // as well.
    return effector && effector->IsLive() && effector->useOneWay ? effector : nullptr;
}

// The object's own y axis in the world, cut to x and y and made unit length: turned a quarter
// counter-clockwise it is (-1, 0). An axis scaled to nothing falls back to the world's up instead
// of dividing by zero.
Vec2 UpOf(const SceneObject& object) {
    const glm::mat4 m = object.WorldMatrix();
    const Vec2 up(m[1][0], m[1][1]);
    const float length = glm::length(up);
    return length > 0 ? up / length : Vec2(0, 1);
}

// The object whose behaviours hear about a collider besides its own: its body's object.
SceneObject* BodyObjectOf(const ColliderEntry& entry) {
    if (!entry.body || entry.ownBody) return nullptr;
    auto* rb = reinterpret_cast<RigidBody*>(entry.body->GetUserData().pointer);
    return rb ? &rb->Object() : nullptr;
}

void Notify(SceneObject& object, uint8_t kind, Collider& self, Collider& other,
            const Collision& collision) {
    // PartCount is asked again on each pass, so the loop keeps within the list when a handler
    // changes the object's parts.
    for (int i = 0; i < object.PartCount(); ++i) {
        auto* behaviour = PartCast<Behaviour>(object.Part(i));
        if (!behaviour || !behaviour->IsLive()) continue;
        switch (kind) {
            case TRIGGER_ENTER: behaviour->OnTriggerEnter(self, other); break;
            case TRIGGER_STAY: behaviour->OnTriggerStay(self, other); break;
            case TRIGGER_EXIT: behaviour->OnTriggerExit(self, other); break;
            case COLLISION_ENTER: behaviour->OnCollisionEnter(collision); break;
            case COLLISION_STAY: behaviour->OnCollisionStay(collision); break;
            default: behaviour->OnCollisionExit(collision); break;
        }
    }
}

}  // namespace

// Takes the place of Box2D's own category and mask bits. Box2D asks when it makes a contact or
// after a Refilter, not on each step, which is why FollowObject refilters a fixture whose layer
// has changed.
bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const ColliderEntry* ea = EntryOf(a);
    const ColliderEntry* eb = EntryOf(b);
    return CollisionLayers::Collides(ea->collider->Object().Layer(), eb->collider->Object().Layer());
}

// The decision must go with the touch: Box2D may reuse a freed contact's address, and a left-over
// decision would then rule a different pair. Shapes that part and touch again are judged afresh.
void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    std::erase_if(oneWay, [contact](const OneWayDecision& d) { return d.contact == contact; });
}

void PhysicsWorld::Impl::PreSolve(b2Contact* contact, const b2Manifold*) {
    // Recorded here because the solver has not run yet; after it, the velocities already hold the
    // bounce or the stop. It comes before the returns below so that contacts without a platform
    // are recorded too.
    approach.emplace_back(contact, contact->GetFixtureB()->GetBody()->GetLinearVelocity() -
                                       contact->GetFixtureA()->GetBody()->GetLinearVelocity());
    const ColliderEntry* ea = EntryOf(contact->GetFixtureA());
    const ColliderEntry* eb = EntryOf(contact->GetFixtureB());
    const PlatformEffector* effector = EffectorOf(*ea->collider);
    bool platformIsA = true;
    // A is tried first, so when both colliders are platforms, A's effector decides if its mask
    // takes B's layer. For a collider on layer 3 the test reads bit 3 of the mask.
    if (!effector || !((effector->colliderMask >> eb->collider->Object().Layer()) & 1u)) {
        effector = EffectorOf(*eb->collider);
        platformIsA = false;
        if (!effector || !((effector->colliderMask >> ea->collider->Object().Layer()) & 1u)) return;
    }
    const ColliderEntry& platform = platformIsA ? *ea : *eb;
    const ColliderEntry& other = platformIsA ? *eb : *ea;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Box2D's normal points from A to B; turn it to point from the platform to the other.
    const Vec2 normal = platformIsA ? Vec2(manifold.normal.x, manifold.normal.y)
                                    : Vec2(-manifold.normal.x, -manifold.normal.y);
    const Vec2 up = UpOf(platform.collider->Object());
    auto it = std::find_if(oneWay.begin(), oneWay.end(),
                           [contact](const OneWayDecision& d) { return d.contact == contact; });
    // Judged once, at the contact's first PreSolve, and kept. Judging each step anew could catch a
    // body halfway through the platform, when the normal turns.
    if (it == oneWay.end()) {
        OneWayDecision decision;
        decision.contact = contact;
        decision.platform = platform.collider->Id();
        decision.other = other.collider->Id();
        decision.layer = platform.collider->Object().Layer();
        decision.grouped = effector->useOneWayGrouping;
        const float halfArc = std::clamp(effector->surfaceArc, 0.0f, 360.0f) * 0.5f;
        // Accepts normals within half the arc of the platform's up. An arc of 120 gives a half of
        // 60 degrees and a cosine of 0.5: a normal 45 degrees off up (0.71) lands, one 70 degrees
        // off (0.34) passes through.
        decision.rejected = glm::dot(normal, up) < std::cos(halfArc * b2_pi / 180.0f);
        // Grouped platforms on one layer act as one towards the same collider: if it is already
        // passing through a neighbour, this one lets it through too, so it does not catch on the
        // seam. Only decisions made earlier count; one already accepted is not changed.
        if (!decision.rejected && decision.grouped) {
            for (const OneWayDecision& d : oneWay) {
                if (d.rejected && d.grouped && d.other == decision.other && d.layer == decision.layer) {
                    decision.rejected = true;
                    break;
                }
            }
        }
        oneWay.push_back(decision);
        it = oneWay.end() - 1;
    }
    if (it->rejected) {
        // Box2D enables a contact again at each update, so this has to be repeated on each
        // PreSolve for as long as the decision stands.
        contact->SetEnabled(false);
        return;
    }
    const float sideHalf = std::clamp(effector->sideArc, 0.0f, 180.0f) * 0.5f;
    // The dot product with up is the sine of the normal's angle off the platform's sideways axis.
    // A side arc of 60 gives a half of 30 degrees and a limit of 0.5, so normals up to 30 degrees
    // off sideways, left or right, lose their friction and a body does not stick to the edge.
    if (sideHalf > 0 && std::abs(glm::dot(normal, up)) <= std::sin(sideHalf * b2_pi / 180.0f)) {
        contact->SetFriction(0);
    }
}

void PhysicsWorld::Impl::CollectEvents() {
    current.clear();
    // Sorted by address only for the binary search below. Addresses differ from run to run, but
    // the order of events comes from collider ids, so it is not affected.
    std::sort(approach.begin(), approach.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        const bool trigger = fa->IsSensor() || fb->IsSensor();
        if (!trigger && !c->IsEnabled()) continue;  // passing through a one-way platform
        const uint32_t ida = EntryOf(fa)->collider->Id(), idb = EntryOf(fb)->collider->Id();
        TouchingPair touch;
        touch.lo = std::min(ida, idb);
        touch.hi = std::max(ida, idb);
        touch.trigger = trigger;
        // Box2D works out no contact points for sensors, so a trigger pair keeps the default
        // Collision.
        if (!trigger) {
            b2WorldManifold manifold;
            c->GetWorldManifold(&manifold);
            // Box2D gives the normal from A to B and approach holds B minus A. With ids 9 for A
            // and 4 for B, lo is 4, so both are negated to run from lo to hi.
            const float flip = ida == touch.lo ? 1.0f : -1.0f;
            Collision& col = touch.contact;
            col.pointCount = c->GetManifold()->pointCount;
            for (int i = 0; i < col.pointCount; ++i) col.points[i] = FromB2(manifold.points[i]);
            col.normal = Vec2(manifold.normal.x, manifold.normal.y) * flip;
            auto at = std::lower_bound(approach.begin(), approach.end(), c,
                                       [](const auto& entry, const b2Contact* key) { return entry.first < key; });
            // A contact that Box2D did not update this step, as between sleeping bodies, has no
            // PreSolve record; the present velocities stand in.
            const b2Vec2 relative = at != approach.end() && at->first == c
                                        ? at->second
                                        : fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity();
            col.relativeVelocity = FromB2(relative) * flip;
        }
        current.push_back(touch);
    }
    std::sort(current.begin(), current.end());
    events.clear();
    eventKinds.clear();
    auto add = [&](const TouchingPair& touch, uint8_t kind) {
        events.push_back(touch);
        eventKinds.push_back(kind);
    };
    size_t i = 0, j = 0;
    // Walks two lists sorted by pair side by side. With (1,2) and (3,4) before and (3,4) and (5,6)
    // now, it gives an exit, a stay and an enter. Both lists must be sorted, or one pair would
    // show up as an exit and an enter.
    while (i < previous.size() || j < current.size()) {
        if (j == current.size() || (i < previous.size() && previous[i] < current[j])) {
            TouchingPair ended = previous[i++];
            ended.contact.pointCount = 0;
            add(ended, ended.trigger ? TRIGGER_EXIT : COLLISION_EXIT);
        } else if (i == previous.size() || current[j] < previous[i]) {
            add(current[j], current[j].trigger ? TRIGGER_ENTER : COLLISION_ENTER);
            ++j;
        } else {
            // The pair still touches but has changed between trigger and solid: the old kind ends
            // and the new one begins, so handlers of each kind see matched enters and exits.
            if (previous[i].trigger != current[j].trigger) {
                TouchingPair ended = previous[i];
                add(ended, ended.trigger ? TRIGGER_EXIT : COLLISION_EXIT);
                add(current[j], current[j].trigger ? TRIGGER_ENTER : COLLISION_ENTER);
            } else {
                add(current[j], current[j].trigger ? TRIGGER_STAY : COLLISION_STAY);
            }
            ++i;
            ++j;
        }
    }
    // This step's pairs become the next step's previous; the old list is cleared there and its
    // memory used again.
    previous.swap(current);
}

void PhysicsWorld::Impl::DeliverEvents() {
    // Stable order: by kind, then by pair (events of one kind are already in pair order).
    for (uint8_t kind = TRIGGER_ENTER; kind <= COLLISION_EXIT; ++kind) {
        for (size_t e = 0; e < events.size(); ++e) {
            if (eventKinds[e] != kind) continue;
            // A reference into events, which CollectEvents rebuilds, so a handler must not step
            // this world from inside its call.
            const TouchingPair& touch = events[e];
            for (int side = 0; side < 2; ++side) {
                const uint32_t selfId = side == 0 ? touch.lo : touch.hi;
                const uint32_t otherId = side == 0 ? touch.hi : touch.lo;
                // Looked up by id for each side, since a handler called a moment ago may have
                // removed either collider. If one is gone or its object destroyed, the rest of the
                // pair is dropped, exits included.
                auto selfIt = entries.find(selfId);
                auto otherIt = entries.find(otherId);
                if (selfIt == entries.end() || otherIt == entries.end()) break;
                const ColliderEntry& selfEntry = selfIt->second;  // stays valid on rehash
                Collider& self = *selfEntry.collider;
                Collider& other = *otherIt->second.collider;
                if (self.Object().IsDestroyed() || other.Object().IsDestroyed()) break;
                Collision collision = touch.contact;
                collision.self = &self;
                collision.other = &other;
                // Stored from lo to hi; turned round here so that each side sees the normal point
                // from self to other: (0, 1) for lo is (0, -1) for hi.
                if (side == 1) {
                    collision.normal = -collision.normal;
                    collision.relativeVelocity = -collision.relativeVelocity;
                }
                SceneObject& own = self.Object();
                Notify(own, kind, self, other, collision);
                SceneObject* bodyObject = BodyObjectOf(selfEntry);
                // Checked after the collider's own object has been told, because its handlers may
                // have destroyed the body's object.
                if (bodyObject && bodyObject != &own && !bodyObject->IsDestroyed()) {
                    Notify(*bodyObject, kind, self, other, collision);
                }
            }
        }
    }
}

bool PhysicsWorld::Impl::Accepts(const ColliderEntry& entry, uint32_t mask, bool triggers) const {
    const Collider& c = *entry.collider;
    if (!c.IsLive()) return false;
    // One bit per layer: a mask of 5 (binary 101) takes layers 0 and 2.
    if (!((mask >> c.Object().Layer()) & 1u)) return false;
    return triggers || !c.IsTrigger();
}
