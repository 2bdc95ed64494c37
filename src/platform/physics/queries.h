#pragma once

// Questions to the live colliders where they are now. Triggers are passed through, and so is a solid in which the
// question starts. Nothing here allocates. Main thread only.

#include "platform/physics/collider.h"

namespace cw {

/// False, with no collider, after a miss.
struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Vec2 uv{0};   ///< Of a `MeshCollider`; zero on any other.
    Vec2 uv2{0};  ///< Likewise: where paint goes.

    explicit operator bool() const { return collider; }
};

/// The nearest hit.
RaycastHit Raycast(const Ray& ray, float maxDistance = Infinity, LayerMask layers = LayerMask::All());

/// The first thing that a capsule with its spheres at `end1` and `end2` meets as it moves along the unit `direction`.
/// The distance is how far it has moved by then. With both ends alike it is a sphere.
RaycastHit CapsuleCast(Vec3 end1, Vec3 end2, float radius, Vec3 direction, float maxDistance,
                       LayerMask layers = LayerMask::All());

}  // namespace cw
