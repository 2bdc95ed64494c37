#pragma once

// Private to the physics layer.

#include "platform/physics/proxy.h"

namespace cw {

/// Whether two shapes touch. Two meshes of triangles never do.
bool Overlap(btCollisionWorld& world, btCollisionObject& a, btCollisionObject& b);

/// Compares who touches whom from step to step, and tells the `ContactListener`s.
class Contacts {
public:
    /// The proxies must be fresh.
    void Find(btCollisionWorld& world, std::span<Proxy* const> proxies);
    /// Listeners may do anything.
    void Report();

private:
    struct Pair {
        Ref<Collider> a, b;
        bool isTrigger;
        Vec3 relativeVelocity{0};  ///< Of b.

        bool operator==(const Pair& other) const;
    };

    void FindOverlaps(btCollisionWorld& world, std::span<Proxy* const> proxies);
    void FindCollisions(btDispatcher& dispatcher);
    void Note(const Pair& pair);

    std::vector<Pair> m_before, m_now;
};

}  // namespace cw
