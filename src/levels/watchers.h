#pragma once

// Props that keep an eye on something: turning to a target, following one, eyes and cameras that watch the player.

#include "platform/scene/component.h"

namespace cw {

/// Turns towards its target's rotation, offset in the target's own frame.
class TurnAndFace : public Component {
public:
    Ref<Object> Target;
    float TurnSpeed = 1;
    Vec3 RotationOffset{0};  ///< Degrees.

    static void Describe(TypeInfo<TurnAndFace>& type);

private:
    void OnStart() override;
    void OnUpdate() override;
    Quat Goal() const { return Target->Rotation() * Euler(RotationOffset); }
};

/// Trails another object's pose.
class FollowTransform : public Component {
public:
    Ref<Object> FollowTrans;
    float FollowSpeed = 1;

    static void Describe(TypeInfo<FollowTransform>& type);

private:
    void OnStart() override;
    void OnUpdate() override;
};

/// An eye that looks at the player's head.
class EyeLookLock : public Component {
public:
    Ref<Object> EyeTarget;
    Ref<Object> EyeTransform;

    static void Describe(TypeInfo<EyeLookLock>& type);

private:
    void OnStart() override { Run(FindHead()); }
    void OnUpdate() override;
    Routine FindHead();
};

/// A camera on a swivel that follows the player round.
class SecurityCam : public Component {
public:
    Ref<Object> securityCamPitch;
    Ref<Object> securityCamSwivel;
    Ref<Object> playerTransform;

    static void Describe(TypeInfo<SecurityCam>& type);

private:
    void OnUpdate() override;
};

/// A camera whose lamp turns red while the player stands in its sight.
class SecurityCamera : public Component {
    void OnUpdate() override;
};

}  // namespace cw
