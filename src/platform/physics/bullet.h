#pragma once

// Private to the physics layer. Bullet gets our coordinates as they are: mechanics works the same in a mirror.

#include <btBulletDynamicsCommon.h>

#include <utility>

#include "platform/core/math.h"

namespace cw {

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}

inline btTransform ToBullet(const Pose& pose) {
    const Quat q = pose.rotation;
    return btTransform({q.x, q.y, q.z, q.w}, ToBullet(pose.position));
}

inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline Pose FromBullet(const btTransform& transform) {
    const btQuaternion q = transform.getRotation();
    return {FromBullet(transform.getOrigin()), glm::normalize(Quat(q.w(), q.x(), q.y(), q.z()))};
}

/// The axis of a rotation, as long as its angle in radians the shorter way round.
inline Vec3 TurnOf(Quat rotation) {
    if (rotation.w < 0) rotation = -rotation;
    const Vec3 axis(rotation.x, rotation.y, rotation.z);
    return Normalized(axis) * 2.0f * std::atan2(glm::length(axis), rotation.w);
}

/// Where something is after moving steadily for that long.
inline Pose Extrapolated(const Pose& pose, Vec3 velocity, Vec3 angularVelocity, float seconds) {
    const Quat turn = glm::angleAxis(glm::length(angularVelocity) * seconds, Normalized(angularVelocity));
    return {pose.position + velocity * seconds, glm::normalize(turn * pose.rotation)};
}

/// A body that knows whether it is in a world.
class NativeBody : public btRigidBody {
public:
    NativeBody() : btRigidBody(0, nullptr, &s_nothing) { setFriction(0.8f); }

    void Enter(btDynamicsWorld& world) {
        if (!m_world) (m_world = &world)->addRigidBody(this);
    }

    void Leave() {
        if (m_world) std::exchange(m_world, nullptr)->removeRigidBody(this);
    }

    void Place(const Pose& pose) {
        setCenterOfMassTransform(ToBullet(pose));
        if (m_world) m_world->updateSingleAabb(this);
    }

    /// Takes it out of its world, which may remember the old shape. Null stands for no shape.
    void SetShape(btCollisionShape* shape) {
        Leave();
        setCollisionShape(shape ? shape : &s_nothing);
    }

private:
    static inline btEmptyShape s_nothing;

    btDynamicsWorld* m_world = nullptr;
};

}  // namespace cw
