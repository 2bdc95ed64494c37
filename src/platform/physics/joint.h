#pragma once

#include <optional>

#include "platform/scene/component.h"

namespace cw {

class Motor;
class RigidBody;

/// Pulls a body after its own object with damped springs. The body pulls nothing back, and still collides.
class ConfigurableJoint : public Component {
public:
    /// In newtons per metre, or newton metres per radian. A drive without spring and damper does nothing.
    struct Drive {
        float spring = 0;
        float damper = 0;
        float maximumForce = Infinity;  ///< Along each axis.
    };

    Drive LinearDrive;
    Drive AngularDrive;
    /// A turn in the joint's own axes, away from how the body lay when it was connected.
    Quat TargetRotation;

    /// Pulls `anchor`, a point in the body's local space, to the joint; without one, the point that is there now.
    void Connect(RigidBody& body, std::optional<Vec3> anchor = {});
    /// Null once the body is destroyed.
    RigidBody* ConnectedBody() const { return m_body; }
    /// Makes the hold rigid for good.
    void LockAllMotions() { m_locked = true; }

    /// For the physics layer: what drives the body through the step that ends that long after the last frame.
    std::optional<Motor> MotorFor(float secondsSinceFrame) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    Ref<RigidBody> m_body;
    Pose m_grip;  ///< The joint's place on the body, in metres from the body's object.
    bool m_locked = false;
    // How the joint moved in the last frame. Frames and steps differ in length, so each step works out its own goal.
    Pose m_pose;
    Vec3 m_velocity{0}, m_angularVelocity{0};
};

}  // namespace cw
