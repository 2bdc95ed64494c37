/*
 * Finds the first collider met by a ray or a moving capsule. Both questions share one loop that
 * filters by trigger and layer, refreshes the proxy, and cuts the path to the piece inside its
 * widened world bounds. An exact test for boxes under a ray, or a Bullet cast of that piece
 * against the one shape, then looks for a hit. An accepted hit shortens the distance for the
 * proxies still to come, so the nearest remains.
 */
#include "platform/physics/queries.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/simulation.h"
#include "platform/render/mesh.h"

namespace cw {
namespace {

/// Room around a flat shape's bounds, so that the piece of a ray within them has a length.
constexpr float PaddingMetres = 0.01f;

/// The distances between which a line is inside a box.
struct Passage {
    float enter = -Infinity, leave = Infinity;
    Vec3 normal{0};  ///< Of the side by which it enters.

    // Distances count in lengths of `ray.direction`, so they are metres only for a unit direction.
    // From x = -3 towards +x, a box from -1 to 1 is entered at 2 and left at 4, with normal -x.
    Passage(const Ray& ray, const Bounds& box) {
        for (int axis = 0; axis < 3; ++axis) {
            const float speed = ray.direction[axis];
            const float toMin = box.min[axis] - ray.origin[axis], toMax = box.max[axis] - ray.origin[axis];
            if (speed == 0) {
                // A line that runs parallel to these two sides and outside them misses: the
                // negative `leave` makes `Meets` fail. Skipping the rest avoids a division by
                // zero.
                if (toMin > 0 || toMax < 0) leave = -Infinity;
                continue;
            }
            leave = std::min(leave, (speed > 0 ? toMax : toMin) / speed);
            if (const float near = (speed > 0 ? toMin : toMax) / speed; near > enter) {
                enter = near;
                normal = {};
                normal[axis] = -glm::sign(speed);
            }
        }
    }

    bool Meets(float maxDistance) const { return enter <= leave && leave >= 0 && enter <= maxDistance; }
};

/// The nearest result of `cast(proxy, passage)` among the colliders whose bounds come within `reach` of the ray.
template <class Cast>
RaycastHit Nearest(const Ray& ray, Vec3 reach, float maxDistance, LayerMask layers, Cast cast) {
    RaycastHit nearest;
    for (Proxy* proxy : Service<Simulation>().Proxies()) {
        const Collider& collider = proxy->GetCollider();
        if (collider.IsTrigger || !layers.Contains(collider.Owner().GetLayer())) continue;
        // Must come before bounds and shape are read, or a collider moved since the last refresh
        // would be tested at its old place.
        proxy->Refresh();
        Passage passage(ray, {proxy->WorldBounds().min - reach, proxy->WorldBounds().max + reach});
        if (!proxy->Shape() || !passage.Meets(maxDistance)) continue;
        // Cuts off what lies behind the start; exactly 0 then tells `CapsuleCast` that it starts
        // within the widened bounds.
        passage.enter = std::max(passage.enter, 0.0f);
        if (RaycastHit hit = cast(*proxy, passage); hit && hit.distance <= maxDistance) {
            maxDistance = hit.distance;
            nearest = std::move(hit);
        }
    }
    return nearest;
}

/// Exact, where Bullet's general method rounds the edges.
RaycastHit HitBox(const Ray& ray, const Proxy& proxy) {
    const Pose toLocal = proxy.WorldPose().Inverse();
    const Vec3 half = proxy.Form().size / 2.0f;
    const Passage passage({toLocal * ray.origin, toLocal.rotation * ray.direction}, {-half, half});
    if (!passage.Meets(Infinity) || passage.enter < 0) return {};
    return {proxy.GetCollider(), ray.At(passage.enter), proxy.WorldPose().rotation * passage.normal, passage.enter};
}

void ReadTextureCoordinates(const Proxy& proxy, int triangle, RaycastHit& hit) {
    const MeshData& mesh = proxy.Form().mesh->Data();
    const auto vertex = [&](int corner) { return mesh.vertices.at(mesh.indices.at(triangle * 3 + corner)); };
    const Vertex a = vertex(0), b = vertex(1), c = vertex(2);
    // Undoes the pose and then the scale, to get back to the mesh's own vertices, and measures
    // from corner a.
    const Vec3 point = proxy.WorldPose().Inverse() * hit.point / proxy.Form().size - a.position;
    const Vec3 ab = b.position - a.position, ac = c.position - a.position, area = glm::cross(ab, ac);
    // The weights of b and c: halfway between those two corners both are 0.5, and at a both are 0.
    const float towardsB = glm::dot(glm::cross(point, ac), area) / glm::dot(area, area);
    const float towardsC = glm::dot(glm::cross(ab, point), area) / glm::dot(area, area);
    hit.uv = a.uv + (b.uv - a.uv) * towardsB + (c.uv - a.uv) * towardsC;
    hit.uv2 = a.uv2 + (b.uv2 - a.uv2) * towardsB + (c.uv2 - a.uv2) * towardsC;
}

RaycastHit HitShape(const Ray& ray, Proxy& proxy, const Passage& passage) {
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            // Bullet reports a hit if it is nearer than the last, so the last triangle noted is
            // the nearest. Convex shapes name none, which leaves -1 and zero coordinates.
            if (result.m_localShapeInfo) triangle = result.m_localShapeInfo->m_triangleIndex;
            return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
        }
        int triangle = -1;
    };
    const Pose from{ray.At(passage.enter)}, to{ray.At(passage.leave)};
    Closest closest(ToBullet(from.position), ToBullet(to.position));
    closest.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    // Tests the one shape without the world, so that a carried collider, whose native object is
    // kept out of the world, is met too.
    btCollisionWorld::rayTestSingle(ToBullet(from), ToBullet(to), &proxy.Native(), proxy.Shape().get(),
                                    proxy.Native().getWorldTransform(), closest);
    if (!closest.hasHit()) return {};

    // The fraction counts along the piece: between 4 and 6, a fraction of 0.25 is a distance of
    // 4.5.
    const float distance = Lerp(passage.enter, passage.leave, closest.m_closestHitFraction);
    RaycastHit hit{proxy.GetCollider(), ray.At(distance), Normalized(FromBullet(closest.m_hitNormalWorld)), distance};
    if (closest.triangle >= 0) ReadTextureCoordinates(proxy, closest.triangle, hit);
    return hit;
}

}  // namespace

RaycastHit Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    if (ray.direction == Vec3(0)) return {};
    return Nearest(ray, Vec3(PaddingMetres), maxDistance, layers, [&](Proxy& proxy, const Passage& passage) {
        return proxy.Form().kind == Collider::Form::Kind::Box ? HitBox(ray, proxy) : HitShape(ray, proxy, passage);
    });
}

RaycastHit CapsuleCast(Vec3 end1, Vec3 end2, float radius, Vec3 direction, float maxDistance, LayerMask layers) {
    const Ray ray{(end1 + end2) / 2.0f, direction};
    // Bullet's capsule stands along y; equal ends give no direction to turn it to.
    const Quat rotation = end1 == end2 ? Quat() : FromToRotation(Axis::Up, end2 - end1);
    const auto poseAt = [&](float distance) { return ToBullet(Pose{ray.At(distance), rotation}); };
    btCapsuleShape capsule(radius, glm::distance(end1, end2));
    btCollisionObject atStart;
    atStart.setCollisionShape(&capsule);
    atStart.setWorldTransform(poseAt(0));

    // Widening the bounds by the capsule's half extent lets its centre be treated as a ray.
    // Upright, with ends 1 m apart and radius 0.25, the reach is 0.26, 0.76, 0.26.
    const Vec3 reach = glm::abs(end2 - end1) / 2.0f + radius + PaddingMetres;
    return Nearest(ray, reach, maxDistance, layers, [&](Proxy& proxy, const Passage& passage) -> RaycastHit {
        if (passage.enter == 0 && Overlap(Service<Simulation>().NativeWorld(), atStart, proxy.Native())) return {};
        const float end = std::min(passage.leave, maxDistance);
        const btTransform from = poseAt(passage.enter), to = poseAt(end);
        btCollisionWorld::ClosestConvexResultCallback closest(from.getOrigin(), to.getOrigin());
        btCollisionWorld::objectQuerySingle(&capsule, from, to, &proxy.Native(), proxy.Shape().get(),
                                            proxy.Native().getWorldTransform(), closest, 0);
        if (!closest.hasHit()) return {};
        return {proxy.GetCollider(), FromBullet(closest.m_hitPointWorld), FromBullet(closest.m_hitNormalWorld),
                Lerp(passage.enter, end, closest.m_closestHitFraction)};
    });
}

}  // namespace cw
