#pragma once

// Private to the physics layer.

#include "platform/physics/bullet.h"
#include "platform/physics/collider.h"

namespace cw {

/// A collider as Bullet sees it. Rays and triggers always meet the proxy; bodies meet it only while it is not a part of
/// a body that physics moves.
class Proxy {
public:
    explicit Proxy(Collider& collider);

    /// Catches up with the collider and its object. Everything below answers as of the last call.
    void Refresh();
    /// Makes the next refresh look for its body again.
    void Doubt() { m_seenVersion.reset(); }
    /// Enters or leaves the world, as its role demands.
    void PrepareStep(btDynamicsWorld& world);
    void Leave();

    Collider& GetCollider() const { return m_collider; }
    RigidBody* Body() const { return m_body; }
    /// The body that physics moves and of whose shape this is a part.
    RigidBody* Carrier() const { return m_carrier; }
    const Collider::Form& Form() const { return m_form; }
    /// Null for a mesh without triangles.
    const std::shared_ptr<btCollisionShape>& Shape() const { return m_shape; }
    const Pose& WorldPose() const { return m_pose; }
    const Bounds& WorldBounds() const { return m_bounds; }
    NativeBody& Native() { return m_native; }
    /// Changes whenever the shape or its place does, and is never the same for two proxies: what two placings gave
    /// once, they give again.
    uint64_t Placing() const { return m_placing; }

private:
    void Place();
    void SetCarrier(RigidBody* carrier);

    Collider& m_collider;
    Ref<RigidBody> m_body, m_carrier;
    Collider::Form m_form;
    std::shared_ptr<btCollisionShape> m_shape;
    NativeBody m_native;
    std::optional<unsigned> m_seenVersion;
    Vec3 m_seenCenter{0};
    Pose m_pose;
    Bounds m_bounds;
    uint64_t m_placing;
};

}  // namespace cw
