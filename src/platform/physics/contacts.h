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

    /// A trigger's test against another proxy, as both were placed.
    struct Test {
        uint64_t trigger, other;
        bool touching;
    };

    void FindOverlaps(btCollisionWorld& world, std::span<Proxy* const> proxies);
    /// Tests again only where either has been placed anew since the last step.
    bool Touching(btCollisionWorld& world, Proxy& trigger, Proxy& other);
    void FindCollisions(btDispatcher& dispatcher);
    void Note(const Pair& pair);

    std::vector<Pair> m_before, m_now;
    std::vector<Test> m_testsBefore, m_tests;
    size_t m_nextTestBefore = 0;  ///< Where the same test is likely to be, the order of the proxies being the same.
};

}  // namespace cw
