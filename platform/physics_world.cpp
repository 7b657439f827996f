/*
 * Keeps a Box2D world in line with the scene. Changes to objects, bodies and colliders are only
 * queued; Sync works the queues off in that order, because a changed object queues its bodies and
 * colliders, and a body made or destroyed queues the colliders it concerns. Step syncs, simulates,
 * writes the new poses back to the objects and then collects and delivers the contact events. Each
 * queued item knows its own slot, so removing it blanks the slot instead of leaving a dangling
 * pointer.
 */
#include "platform/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/collision_layers.h"
#include "platform/effector.h"
#include "platform/log.h"
#include "platform/physics_internal.h"
#include "platform/rigid_body.h"
#include "platform/scene_object.h"

Affine2 WorldAffine(const SceneObject& object) {
    const glm::mat4 m = object.WorldMatrix();
    Affine2 a;
    // glm indexes by column first: m[1][0] is the x part of the y axis, hence m01, and m[3] is the
    // translation.
    a.m00 = m[0][0];
    a.m10 = m[0][1];
    a.m01 = m[1][0];
    a.m11 = m[1][1];
    a.tx = m[3][0];
    a.ty = m[3][1];
    return a;
}

void PoseOf(const Affine2& map, b2Vec2& position, float& angle) {
    position = ToB2(Vec2(map.tx, map.ty));
    // Taken from the x axis alone, so scale drops out: an axis of (0, 2) gives 90 degrees. An x
    // axis mirrored to (-1, 0) reads as 180 degrees, and the mirroring is left to ShapeMap's map.
    angle = std::atan2(map.m10, map.m00);
}

namespace {

// The map taking a body's space to the world, in world units.
Affine2 BodyAffine(const b2Body& body) {
    const b2Transform& xf = body.GetTransform();
    Affine2 a;
    a.m00 = xf.q.c;
    a.m10 = xf.q.s;
    a.m01 = -xf.q.s;
    a.m11 = xf.q.c;
    a.tx = xf.p.x * UNITS_PER_METRE;
    a.ty = xf.p.y * UNITS_PER_METRE;
    return a;
}

// inverse(rigid) * map, for a rigid (rotation and translation only) map.
Affine2 RelativeTo(const Affine2& rigid, const Affine2& map) {
    // The inverse of a rotation is its transpose.
    const float r00 = rigid.m00, r01 = rigid.m10, r10 = rigid.m01, r11 = rigid.m11;
    Affine2 out;
    out.m00 = r00 * map.m00 + r01 * map.m10;
    out.m10 = r10 * map.m00 + r11 * map.m10;
    out.m01 = r00 * map.m01 + r01 * map.m11;
    out.m11 = r10 * map.m01 + r11 * map.m11;
    // The offset is turned into the body's frame: for a body at (10, 0) turned 90 degrees and an
    // object at (10, 5), the difference (0, 5) becomes (5, 0).
    const float dx = map.tx - rigid.tx, dy = map.ty - rigid.ty;
    out.tx = r00 * dx + r01 * dy;
    out.ty = r10 * dx + r11 * dy;
    return out;
}

// The map is worked out again from the poses at each sync, so a collider carried along by its body
// comes out with rounding noise. The tolerance keeps that from rebuilding the fixture; a NaN fails
// the test and does rebuild it.
bool Near(const Affine2& a, const Affine2& b) {
    constexpr float EPS = 1e-4f;
    return std::abs(a.m00 - b.m00) < EPS && std::abs(a.m01 - b.m01) < EPS &&
           std::abs(a.m10 - b.m10) < EPS && std::abs(a.m11 - b.m11) < EPS &&
           std::abs(a.tx - b.tx) < EPS && std::abs(a.ty - b.ty) < EPS;
}

// Below this side length (world units) a shape cannot be simulated.
constexpr float SMALLEST_SIDE = 0.1f;

}  // namespace

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {
    const PhysicsSettings& settings = CollisionLayers::Settings();
    impl->world.SetGravity(ToB2(settings.gravity));
    // The world keeps plain pointers to the filter and listener; Impl is on the heap, so its
    // address stays good if the PhysicsWorld itself moves.
    impl->world.SetContactFilter(impl.get());
    impl->world.SetContactListener(impl.get());
}

PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::Gravity() const { return FromB2(impl->world.GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 gravity) { impl->world.SetGravity(ToB2(gravity)); }
int PhysicsWorld::BodyCount() const { return impl->world.GetBodyCount(); }

// The order carries the result: approach is emptied before the solver's PreSolve calls fill it,
// and poses are written back before the events, so handlers see where objects ended up. Events go
// out after the Box2D step, while the world is unlocked, so a handler may remove colliders and
// bodies.
void PhysicsWorld::Step(float seconds) {
    Sync();
    const PhysicsSettings& settings = CollisionLayers::Settings();
    impl->approach.clear();
    impl->world.Step(seconds, settings.velocityIterations, settings.positionIterations);
    impl->WriteBack();
    impl->CollectEvents();
    impl->DeliverEvents();
}

void PhysicsWorld::Sync() {
    Impl& w = *impl;
    for (size_t i = 0; i < w.dirtyObjects.size(); ++i) {
        SceneObject* object = w.dirtyObjects[i];
        if (!object) continue;
        object->physicsMark = 0;
        w.QueueSubtree(*object);
    }
    w.dirtyObjects.clear();
    // The size is read on each pass because SyncBody can add to this list and to the colliders'
    // list while it runs.
    for (size_t i = 0; i < w.dirtyBodies.size(); ++i) {
        RigidBody* body = w.dirtyBodies[i];
        if (!body) continue;
        // Cleared before the sync, so the body can be queued again during it.
        body->queueIndex = -1;
        w.SyncBody(*body);
    }
    w.dirtyBodies.clear();
    for (size_t i = 0; i < w.dirtyColliders.size(); ++i) {
        ColliderEntry* entry = w.dirtyColliders[i];
        if (!entry) continue;
        entry->queueIndex = -1;
        w.SyncCollider(*entry);
    }
    w.dirtyColliders.clear();
}

void PhysicsWorld::ObjectChanged(SceneObject& object) {
    if (object.physicsMark) return;
    impl->dirtyObjects.push_back(&object);
    // The place in the list plus one, so 0 can mean not queued: the third object gets mark 3, and
    // ObjectFreed blanks slot 2.
    object.physicsMark = uint32_t(impl->dirtyObjects.size());
}

void PhysicsWorld::ObjectFreed(SceneObject& object) {
    if (object.physicsMark) impl->dirtyObjects[object.physicsMark - 1] = nullptr;
    object.physicsMark = 0;
}

void PhysicsWorld::ColliderAdded(Collider& collider) {
    // An unordered_map keeps each entry at its address when it grows, which the fixture's user
    // data and the dirty list depend on; a container that moves its elements would break both.
    ColliderEntry& entry = impl->entries[collider.Id()];
    entry.collider = &collider;
    ColliderChanged(collider);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    auto it = impl->entries.find(collider.Id());
    if (it == impl->entries.end()) return;
    ColliderEntry& entry = it->second;
    // Forces a new fixture even when the collider has not moved, as size, friction or the trigger
    // flag may have changed. QueueSubtree leaves this flag alone, so an object that only moved can
    // keep its fixture.
    entry.shapeDirty = true;
    if (entry.queueIndex < 0) {
        impl->dirtyColliders.push_back(&entry);
        entry.queueIndex = int(impl->dirtyColliders.size()) - 1;
    }
}

void PhysicsWorld::ColliderRemoved(Collider& collider) {
    auto it = impl->entries.find(collider.Id());
    if (it == impl->entries.end()) return;
    // The fixture goes first: its user data points at the entry, and destroying it can still call
    // EndContact. The entry is erased last, when neither Box2D nor the dirty list holds it.
    impl->DropFixture(it->second);
    if (it->second.queueIndex >= 0) impl->dirtyColliders[size_t(it->second.queueIndex)] = nullptr;
    impl->entries.erase(it);
}

void PhysicsWorld::ColliderRenumbered(Collider& collider, uint32_t oldId) {
    auto node = impl->entries.extract(oldId);
    if (node.empty()) return;
    // The node keeps its address, which the fixture and the dirty list hold.
    node.key() = collider.Id();
    // The new id must not be in use: the insert would fail and free the entry while its fixture
    // still points at it.
    impl->entries.insert(std::move(node));
}

void PhysicsWorld::BodyAdded(RigidBody& body) { BodyChanged(body); }

void PhysicsWorld::BodyChanged(RigidBody& body) {
    if (body.queueIndex >= 0) return;
    impl->dirtyBodies.push_back(&body);
    body.queueIndex = int(impl->dirtyBodies.size()) - 1;
}

void PhysicsWorld::BodyRemoved(RigidBody& body) {
    if (body.queueIndex >= 0) impl->dirtyBodies[size_t(body.queueIndex)] = nullptr;
    body.queueIndex = -1;
    // Queues the body's colliders too, so the next Sync finds them a parent's body or gives them
    // static ones.
    impl->DestroyBody(body);
}

void PhysicsWorld::ColliderBounds(const Collider& collider, Vec2& min, Vec2& max) const {
    auto it = impl->entries.find(collider.Id());
    // Without a fixture (not synced yet, not live or too small) the bounds shrink to the object's
    // position.
    if (it == impl->entries.end() || !it->second.fixture) {
        const Vec3 p = collider.Object().Position();
        min = max = Vec2(p);
        return;
    }
    const b2Fixture* fixture = it->second.fixture;
    b2AABB box;
    const b2Shape* shape = fixture->GetShape();
    shape->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
    // A polygon's bounds include Box2D's thin skin; the game wants the box it asked for.
    const float skin = shape->GetType() == b2Shape::e_polygon ? shape->m_radius : 0.0f;
    min = FromB2(box.lowerBound + b2Vec2(skin, skin));
    max = FromB2(box.upperBound - b2Vec2(skin, skin));
}

// Children are queued as well, since their world transforms follow this object. A body's slot is
// checked before it is added, so no item is listed twice.
void PhysicsWorld::Impl::QueueSubtree(SceneObject& object) {
    for (int i = 0; i < object.PartCount(); ++i) {
        Component* part = object.Part(i);
        if (auto* body = PartCast<RigidBody>(part)) {
            if (body->queueIndex < 0) {
                dirtyBodies.push_back(body);
                body->queueIndex = int(dirtyBodies.size()) - 1;
            }
        } else if (auto* collider = PartCast<Collider>(part)) {
            auto it = entries.find(collider->Id());
            if (it != entries.end() && it->second.queueIndex < 0) {
                dirtyColliders.push_back(&it->second);
                it->second.queueIndex = int(dirtyColliders.size()) - 1;
            }
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) QueueSubtree(*object.Child(i));
}

void PhysicsWorld::Impl::SyncBody(RigidBody& rb) {
    auto* body = static_cast<b2Body*>(rb.body);
    if (!rb.IsLive() || !rb.simulated) {
        if (body) DestroyBody(rb);
        return;
    }
    const Affine2 pose = WorldAffine(rb.Object());
    b2Vec2 position;
    float angle = 0;
    PoseOf(pose, position, angle);
    const b2BodyType type = rb.kinematic ? b2_kinematicBody : b2_dynamicBody;
    if (!body) {
        b2BodyDef def;
        def.type = type;
        def.position = position;
        def.angle = angle;
        // The stored velocity, in world units and degrees per second, is used only when the body
        // is made; from then on Box2D's own counts.
        def.linearVelocity = ToB2(rb.velocity);
        def.angularVelocity = rb.angularVelocity * b2_pi / 180.0f;
        def.gravityScale = rb.gravityScale;
        def.fixedRotation = rb.freezeRotation;
        // WriteBack and BodyObjectOf find the RigidBody through this pointer. The static bodies
        // made for lone colliders leave it null, which tells them apart.
        def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
        rb.body = world.CreateBody(&def);
        // Colliders below may have been on static bodies or on a body higher up and must move to
        // this one. The body itself is queued again too; on that second pass its pose already
        // matches.
        QueueSubtree(rb.Object());
        return;
    }
    if (body->GetType() != type) body->SetType(type);
    body->SetGravityScale(rb.gravityScale);
    body->SetFixedRotation(rb.freezeRotation);
    const b2Vec2 at = body->GetPosition();
    // After WriteBack the object holds Box2D's own pose give or take rounding. Only a real
    // difference, more than 0.00001 metres or radians, counts as a move by the game; setting the
    // transform regardless would keep resting bodies awake.
    if (b2DistanceSquared(at, position) > 1e-10f || std::abs(body->GetAngle() - angle) > 1e-5f) {
        body->SetTransform(position, angle);
        body->SetAwake(true);
    }
}

void PhysicsWorld::Impl::DestroyBody(RigidBody& rb) {
    auto* body = static_cast<b2Body*>(rb.body);
    if (!body) return;
    // Saved so that a body switched off and on again goes on at the speed it had.
    rb.velocity = FromB2(body->GetLinearVelocity());
    rb.angularVelocity = body->GetAngularVelocity() * 180.0f / b2_pi;
    // Box2D frees the fixtures along with the body, so each entry has to forget its pointers
    // first, or DropFixture would later destroy a fixture that is gone.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        ColliderEntry* entry = EntryOf(f);
        entry->fixture = nullptr;
        entry->body = nullptr;
        entry->shapeDirty = true;
        if (entry->queueIndex < 0) {
            dirtyColliders.push_back(entry);
            entry->queueIndex = int(dirtyColliders.size()) - 1;
        }
    }
    world.DestroyBody(body);
    rb.body = nullptr;
}

void PhysicsWorld::Impl::DropFixture(ColliderEntry& entry) {
    if (entry.fixture) entry.body->DestroyFixture(entry.fixture);
    entry.fixture = nullptr;
    // Only a body made for this collider is destroyed; a host belongs to its RigidBody and loses
    // just the fixture.
    if (entry.ownBody && entry.body) world.DestroyBody(entry.body);
    entry.body = nullptr;
    entry.ownBody = false;
}

namespace {

// Where a collider's shape sits: the map from its object's frame into the body's. Without a
// host the collider gets a static body of its own at the object's pose (position, angle),
// and the map keeps only the scale and mirroring.
Affine2 ShapeMap(const b2Body* host, const Affine2& world2d, b2Vec2& position, float& angle) {
    // With a host, position and angle are left as they were; PlaceOnBody does not use them then.
    if (host) return RelativeTo(BodyAffine(*host), world2d);
    PoseOf(world2d, position, angle);
    Affine2 rigid;
    rigid.m00 = std::cos(angle);
    rigid.m10 = std::sin(angle);
    rigid.m01 = -rigid.m10;
    rigid.m11 = rigid.m00;
    rigid.tx = world2d.tx;
    rigid.ty = world2d.ty;
    // An object scaled (2, 1) and turned 30 degrees gives a plain (2, 1) scale here. The map thus
    // stays the same while the object moves or turns, and SyncCollider can move the static body
    // instead of rebuilding the shape.
    Affine2 map = RelativeTo(rigid, world2d);
    map.tx = map.ty = 0;
    return map;
}

// The collider's shape through map into polygon or circle; null when it is too small for
// Box2D to act on.
b2Shape* MakeShape(Collider& collider, const Affine2& map, b2PolygonShape& polygon, b2CircleShape& circle) {
    if (auto* box = dynamic_cast<BoxCollider*>(&collider)) {
        const Vec2 half = box->Size() * 0.5f, o = box->Offset();
        const Vec2 corners[4] = {map.Apply(o + Vec2(-half.x, -half.y)),
                                 map.Apply(o + Vec2(half.x, -half.y)),
                                 map.Apply(o + Vec2(half.x, half.y)),
                                 map.Apply(o + Vec2(-half.x, half.y))};
        // Side lengths alone are not enough for a sheared box: sides (1, 0) and (1, 0.005) are
        // both long, but their area of 0.005 is under the 0.01 limit.
        const Vec2 across = corners[1] - corners[0], up = corners[3] - corners[0];
        // Written as "not large enough" so a NaN corner counts as too small.
        if (!(glm::length(across) >= SMALLEST_SIDE && glm::length(up) >= SMALLEST_SIDE &&
              std::abs(across.x * up.y - across.y * up.x) >= SMALLEST_SIDE * SMALLEST_SIDE)) {
            return nullptr;
        }
        b2Vec2 points[4];
        for (int i = 0; i < 4; ++i) points[i] = ToB2(corners[i]);
        // Set builds a convex hull from the points, so the corner order turned round by a mirrored
        // map does no harm.
        polygon.Set(points, 4);
        return &polygon;
    }
    if (auto* round = dynamic_cast<CircleCollider*>(&collider)) {
        // A Box2D circle cannot be an ellipse, so the larger axis scale wins: radius 8 under a
        // scale of (2, 1) becomes 16 units, or one metre.
        const float scale = std::max(std::hypot(map.m00, map.m10), std::hypot(map.m01, map.m11));
        const float radius = round->Radius() * scale;
        if (!(radius * 2 >= SMALLEST_SIDE)) return nullptr;
        circle.m_p = ToB2(map.Apply(round->Offset()));
        circle.m_radius = radius / UNITS_PER_METRE;
        return &circle;
    }
    return nullptr;
}

}  // namespace

void PhysicsWorld::Impl::SyncCollider(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    SceneObject& object = collider.Object();
    if (!collider.IsLive()) {
        DropFixture(entry);
        return;
    }
    b2Body* host = nullptr;  // the nearest rigid body at or above the object
    // A RigidBody without a Box2D body, because it is not live or not simulated, is passed over
    // and the search goes on upwards. Sync handles bodies before colliders so that this finds the
    // bodies of the present state.
    for (SceneObject* o = &object; o && !host; o = o->Parent()) {
        if (auto* rb = o->Get<RigidBody>()) host = static_cast<b2Body*>(rb->body);
    }
    b2Vec2 position;
    float angle = 0;
    const Affine2 map = ShapeMap(host, WorldAffine(object), position, angle);
    const bool sameBody = host ? (entry.body == host && !entry.ownBody) : entry.ownBody;
    // The cheap path for an object that only moved. Keeping the fixture also keeps its contacts; a
    // rebuilt one would end them, and with them the one-way decisions.
    if (entry.fixture && sameBody && !entry.shapeDirty && Near(map, entry.shapeMap)) {
        FollowObject(entry, position, angle);
        return;
    }
    if (entry.fixture) entry.body->DestroyFixture(entry.fixture);
    entry.fixture = nullptr;
    PlaceOnBody(entry, host, position, angle);
    entry.shapeMap = map;
    entry.shapeDirty = false;
    entry.layer = object.Layer();

    b2PolygonShape polygon;
    b2CircleShape circle;
    b2Shape* shape = MakeShape(collider, map, polygon, circle);
    if (!shape) {
        // Said once per entry: with no fixture the collider comes back here at each sync of its
        // object.
        if (!entry.tooSmallLogged) {
            Log("collider on '%s' is too small to act; it is left out of the physics world",
                object.name.c_str());
            entry.tooSmallLogged = true;
        }
        return;
    }
    b2FixtureDef def;
    def.shape = shape;
    def.density = 1.0f;
    def.friction = collider.Material().friction;
    def.restitution = collider.Material().bounciness;
    def.isSensor = collider.IsTrigger();
    // EntryOf reads this back in the filter, the contact callbacks and the event collection.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&entry);
    entry.fixture = entry.body->CreateFixture(&def);
}

void PhysicsWorld::Impl::FollowObject(ColliderEntry& entry, const b2Vec2& position, float angle) {
    // On a host there is nothing to move: the host carries the fixture, and the unchanged map says
    // it still sits right.
    if (entry.ownBody) {
        const b2Vec2 at = entry.body->GetPosition();
        if (b2DistanceSquared(at, position) > 1e-10f || std::abs(entry.body->GetAngle() - angle) > 1e-5f) {
            entry.body->SetTransform(position, angle);
        }
    }
    const int layer = entry.collider->Object().Layer();
    if (entry.layer != layer) {
        entry.layer = layer;
        // Makes Box2D ask ShouldCollide again about the contacts this fixture already has.
        entry.fixture->Refilter();
    }
}

void PhysicsWorld::Impl::PlaceOnBody(ColliderEntry& entry, b2Body* host, const b2Vec2& position, float angle) {
    if (host) {
        // The collider has just come under a rigid body, so its static body is no longer needed.
        // The caller has already destroyed the fixture that was on it.
        if (entry.ownBody && entry.body) world.DestroyBody(entry.body);
        entry.body = host;
        entry.ownBody = false;
    } else if (!entry.ownBody || !entry.body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = position;
        def.angle = angle;
        entry.body = world.CreateBody(&def);
        entry.ownBody = true;
    } else {
        entry.body->SetTransform(position, angle);
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_staticBody) continue;
        auto* rb = reinterpret_cast<RigidBody*>(body->GetUserData().pointer);
        if (!rb) continue;
        SceneObject& object = rb->Object();
        const Vec2 p = FromB2(body->GetPosition());
        const SceneObject* parent = object.Parent();
        if (!parent) {
            // Without a parent, local is world; z is not touched, as physics has no say in depth.
            object.localPosition.x = p.x;
            object.localPosition.y = p.y;
        } else {
            const glm::mat4 parentWorld = parent->WorldMatrix();
            // The object's world z goes into the way back through the parent, so a step does not
            // change its depth. With a parent moved to (100, 0), a body at (116, 8) gives a local
            // position of (16, 8).
            const float z = (parentWorld * glm::vec4(object.localPosition, 1.0f)).z;
            object.localPosition = Vec3(glm::inverse(parentWorld) * glm::vec4(p.x, p.y, z, 1.0f));
        }
        // With frozen rotation the object keeps the rotation the game gave it. Otherwise it is
        // replaced by a turn about z alone, less the parent's: a body at 90 degrees under a parent
        // at 30 gets a local 60.
        if (!rb->freezeRotation) {
            const Quat world = glm::angleAxis(body->GetAngle(), Vec3(0, 0, 1));
            object.localRotation = parent ? glm::inverse(parent->Rotation()) * world : world;
        }
    }
}
