// Ray casts and overlap queries of the physics world, by layer mask.

#include <algorithm>
#include <cmath>

#include "platform/physics_internal.h"
#include "platform/scene_object.h"

namespace {

// Works on the caller's hits vector, which must be empty beforehand: in closest mode it holds at
// most one entry. Fixtures are reported in no useful order, so the collector compares them itself
// and never relies on the first report.
class RayCollector : public b2RayCastCallback {
public:
    RayCollector(const PhysicsWorld::Impl& world, uint32_t mask, bool triggers, bool all,
                 std::vector<RaycastHit>& hits, float length)
        : world(world), mask(mask), triggers(triggers), all(all), hits(hits), length(length) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        const ColliderEntry* entry = world.EntryOf(fixture);
        if (!world.Accepts(*entry, mask, triggers)) return -1;  // ignore, go on
        // Box2D gives the hit as a fraction of the cast segment. The segment is length units long,
        // so fraction 0.25 of an 80-unit ray is a distance of 20.
        RaycastHit hit{entry->collider, FromB2(point), Vec2(normal.x, normal.y), fraction * length};
        if (all) {
            hits.push_back(hit);
            // Returning 1 keeps the ray at full length, so farther fixtures are still reported.
            return 1;
        }
        if (hits.empty()) hits.push_back(hit);
        else if (hit.distance < hits[0].distance ||
                 (hit.distance == hits[0].distance && hit.collider->Id() < hits[0].collider->Id())) {
            // At equal distance the lower collider id wins, whichever fixture was reported first.
            hits[0] = hit;
        }
        // Clips the ray to this hit, so Box2D can skip whatever lies farther away.
        return fraction;
    }

private:
    const PhysicsWorld::Impl& world;
    uint32_t mask;
    bool triggers, all;
    std::vector<RaycastHit>& hits;
    float length;
};

// The broad phase matches enlarged bounding boxes only, so each candidate gets an exact shape test
// before it counts.
class OverlapCollector : public b2QueryCallback {
public:
    OverlapCollector(const PhysicsWorld::Impl& world, const b2Shape& shape, const b2Transform& xf,
                     uint32_t mask, bool triggers, std::vector<Collider*>& found)
        : world(world), shape(shape), xf(xf), mask(mask), triggers(triggers), found(found) {}

    bool ReportFixture(b2Fixture* fixture) override {
        const ColliderEntry* entry = world.EntryOf(fixture);
        if (!world.Accepts(*entry, mask, triggers)) return true;
        if (b2TestOverlap(&shape, 0, fixture->GetShape(), 0, xf, fixture->GetBody()->GetTransform())) {
            found.push_back(entry->collider);
        }
        // False would end the query at the first match.
        return true;
    }

private:
    const PhysicsWorld::Impl& world;
    const b2Shape& shape;
    b2Transform xf;
    uint32_t mask;
    bool triggers;
    std::vector<Collider*>& found;
};

// Sorts by id because the tree's visiting order is arbitrary. The single-result queries rely on
// found[0] being the lowest id.
int Overlap(PhysicsWorld::Impl& world, const b2Shape& shape, const b2Transform& xf,
            uint32_t mask, bool triggers, std::vector<Collider*>& found) {
    found.clear();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    OverlapCollector collector(world, shape, xf, mask, triggers, found);
    world.world.QueryAABB(&collector, box);
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->Id() < b->Id(); });
    return int(found.size());
}

// The box is built around its own origin, and its place and turn go into xf. Size (32, 16) gives
// half extents of 1 and 0.5 metres. A negative side counts by its magnitude, and the 0.01-unit
// floor keeps a zero side from making a flat polygon.
b2PolygonShape BoxShape(Vec2 size, float angleDegrees, b2Transform& xf, Vec2 centre) {
    b2PolygonShape box;
    box.SetAsBox(std::max(std::abs(size.x), 0.01f) * 0.5f / UNITS_PER_METRE,
                 std::max(std::abs(size.y), 0.01f) * 0.5f / UNITS_PER_METRE);
    xf.Set(ToB2(centre), angleDegrees * b2_pi / 180.0f);
    return box;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float distance,
                                                uint32_t mask, bool includeTriggers) {
    static std::vector<RaycastHit> hits;  // kept, so a query allocates nothing
    hits.clear();
    const float length = glm::length(direction);
    // The negated comparisons also reject NaN. A zero direction would divide by zero below, and an
    // infinite distance has no end point.
    if (!(length > 0) || !(distance > 0) || !std::isfinite(distance)) return std::nullopt;
    Sync();
    RayCollector collector(*impl, mask, includeTriggers, false, hits, distance);
    // The direction is made unit first: (3, 4) with distance 10 ends at origin + (6, 8).
    impl->world.RayCast(&collector, ToB2(origin), ToB2(origin + direction / length * distance));
    if (hits.empty()) return std::nullopt;
    return hits[0];
}

int PhysicsWorld::RayCastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask,
                             std::vector<RaycastHit>& hits, bool includeTriggers) {
    // Cleared before the checks, so a rejected ray leaves no old hits in the caller's vector.
    hits.clear();
    const float length = glm::length(direction);
    if (!(length > 0) || !(distance > 0) || !std::isfinite(distance)) return 0;
    Sync();
    RayCollector collector(*impl, mask, includeTriggers, true, hits, distance);
    impl->world.RayCast(&collector, ToB2(origin), ToB2(origin + direction / length * distance));
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->Id() < b.collider->Id();
    });
    return int(hits.size());
}

int PhysicsWorld::OverlapCircleAll(Vec2 centre, float radius, uint32_t mask,
                                   std::vector<Collider*>& found, bool includeTriggers) {
    Sync();
    b2CircleShape circle;
    // A radius of 8 units becomes 0.5 metres. A negative one is taken by magnitude, and zero acts
    // as a tiny circle.
    circle.m_radius = std::max(std::abs(radius), 0.01f) / UNITS_PER_METRE;
    b2Transform xf;
    xf.Set(ToB2(centre), 0);
    return Overlap(*impl, circle, xf, mask, includeTriggers, found);
}

int PhysicsWorld::OverlapBoxAll(Vec2 centre, Vec2 size, float angle, uint32_t mask,
                                std::vector<Collider*>& found, bool includeTriggers) {
    Sync();
    b2Transform xf;
    const b2PolygonShape box = BoxShape(size, angle, xf, centre);
    return Overlap(*impl, box, xf, mask, includeTriggers, found);
}

int PhysicsWorld::OverlapAreaAll(Vec2 a, Vec2 b, uint32_t mask, std::vector<Collider*>& found,
                                 bool includeTriggers) {
    // The corners may come in either order: (10, 0) and (2, 6) give centre (6, 3) and size (8, 6).
    return OverlapBoxAll((a + b) * 0.5f, glm::abs(b - a), 0, mask, found, includeTriggers);
}

Collider* PhysicsWorld::OverlapCircle(Vec2 centre, float radius, uint32_t mask, bool triggers) {
    static std::vector<Collider*> found;  // kept, so a query allocates nothing
    // The first entry is the lowest id, since the list comes back sorted.
    return OverlapCircleAll(centre, radius, mask, found, triggers) ? found[0] : nullptr;
}

Collider* PhysicsWorld::OverlapBox(Vec2 centre, Vec2 size, float angle, uint32_t mask,
                                   bool triggers) {
    static std::vector<Collider*> found;  // kept, so a query allocates nothing
    return OverlapBoxAll(centre, size, angle, mask, found, triggers) ? found[0] : nullptr;
}

Collider* PhysicsWorld::OverlapArea(Vec2 a, Vec2 b, uint32_t mask, bool triggers) {
    static std::vector<Collider*> found;  // kept, so a query allocates nothing
    return OverlapAreaAll(a, b, mask, found, triggers) ? found[0] : nullptr;
}
