#pragma once

// Private to the physics layer.

#include "platform/physics/proxy.h"
#include "platform/physics/rigid_body.h"

namespace cw {

/// A rigid body as Bullet sees it. Bullet's frame of the body lies at its centre of mass, not at its object.
class Dynamics {
public:
    explicit Dynamics(RigidBody& body);

    /// Its colliders have changed.
    void Reshape() { m_builtMass.reset(); }
    /// Takes over what the game has done to it. The proxies must be fresh.
    void PrepareStep(btDynamicsWorld& world, std::span<Proxy* const> proxies);
    /// Moves its object to where it will be that long after the last step.
    void Present(float secondsAhead);

    /// The pose of its object as of the last step.
    Pose ObjectPose() const { return FromBullet(m_native.getWorldTransform()) * m_frame.Inverse(); }
    Vec3 VelocityBeforeStep() const { return m_velocityBeforeStep; }
    /// The collider behind the child index of a contact; null when it is gone.
    Collider* Part(int index) const;
    NativeBody& Native() { return m_native; }
    NativeBody& Awake();

private:
    struct Piece {
        Ref<Collider> collider;
        std::shared_ptr<btCollisionShape> shape;
        Pose pose;  ///< From the object.
    };

    void Build(std::span<Proxy* const> proxies);
    btCollisionShape* Combine();

    RigidBody& m_body;
    std::vector<Piece> m_pieces;
    std::unique_ptr<btCompoundShape> m_compound;
    NativeBody m_native;
    Pose m_frame;  ///< From the object.
    std::optional<float> m_builtMass;
    std::optional<unsigned> m_seenVersion;
    Vec3 m_velocityBeforeStep{0};
};

}  // namespace cw
