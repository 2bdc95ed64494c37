#pragma once

#include "platform/scene/component.h"

namespace cw {

class Clutcher_GripPoint;
class ConfigurableJoint;
class RigidBody;

struct Clutcher_JointFactory {
    static inline float LINEAR_DRIVE_MULTIPLIER = 1;
    static inline float ANGULAR_DRIVE_MULTIPLIER = 1;

    /// Adds a joint that holds the body as its `Clutcher_Grabbable` asks.
    static ConfigurableJoint& JointToConnect(Object& jointObject, RigidBody& body, Quat controllerRotation);
};

/// Holds one body by a joint. The grip point on the same object adds it, and tells it when.
class Clutcher_Grabber : public Component {
public:
    Ref<Object> jointObject;  ///< Exists exactly while something is held.
    Ref<ConfigurableJoint> joint;

    static void Describe(TypeInfo<Clutcher_Grabber>& type);

    void ClutcherGrabStart(Clutcher_GripPoint* gripPoint);
    void ClutcherGrabStop(Clutcher_GripPoint* gripPoint);
    void RebuildJoint();
    /// Drops the joint without a throw or a message.
    void LetGo();

    // Another player's grabs, replayed on that player's avatar. A body is named by its object.
    void NetworkClutcherGrabStart(const std::string& rigidBodyName, Vec3 position, Quat rotation, Vec3 transformPos,
                                  Quat transformRot, Vec3 desiredPos, Quat desiredRot);
    void NetworkClutcherGrabStop();
    void NetworkClutcherGrabStop(Vec3 position, Quat rotation, Vec3 velocity, Vec3 angularVelocity);

    bool HoldingSomething() const { return jointObject; }
    RigidBody* ConnectedBody() const;
    Object* ConnectedObject() const;

private:
    void OnUpdate() override;

    void Hold(RigidBody& body, const Pose& grip);
};

}  // namespace cw
