/*
 * Holds one body on a physics joint while a grip point grabs it. A start takes the thing the grip
 * point touches, creates a child object for the joint, and has the factory set the joint up from
 * the body's mass and its `Clutcher_Grabbable`. A stop removes the joint, throws the body if the
 * right hand let go, and reports to the network if there is one. The joint object doubles as the
 * state: while it exists, something counts as held.
 */
#include "player/grab/grabber.h"

#include "multiplayer/network_manager.h"

#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/type_info.h"
#include "player/grab/grabbable.h"
#include "player/grab/grip_point.h"
#include "player/input/controller.h"
#include "player/rig/player.h"
#include "player/shared/log_dog.h"

namespace cw {
namespace {

// Drives are given for one kilogram and scaled by mass, so light and heavy bodies follow the hand
// alike. With a multiplier of 1, a 2 kg body gets a spring of 30000, a damper of 100 and a maximum
// force of 700.
constexpr ConfigurableJoint::Drive LinearDrivePerKilogram{.spring = 15000, .damper = 50, .maximumForce = 350};
constexpr ConfigurableJoint::Drive AngularDrivePerKilogram{.spring = 300, .damper = 10};
constexpr float ThrowNewtonsPerSpeed = 30;

ConfigurableJoint::Drive Scaled(const ConfigurableJoint::Drive& drive, float factor) {
    return {drive.spring * factor, drive.damper * factor, drive.maximumForce * factor};
}

}  // namespace

ConfigurableJoint& Clutcher_JointFactory::JointToConnect(Object& jointObject, RigidBody& body,
                                                         Quat controllerRotation) {
    const auto& grabbable = body.Owner().Require<Clutcher_Grabbable>();
    auto& joint = jointObject.Add<ConfigurableJoint>();
    joint.LinearDrive = Scaled(LinearDrivePerKilogram, body.Mass * LINEAR_DRIVE_MULTIPLIER);
    if (grabbable.ApplyGripRotation()) {
        joint.AngularDrive = Scaled(AngularDrivePerKilogram, body.Mass * ANGULAR_DRIVE_MULTIPLIER);
    }
    if (grabbable.SnapToOrientation()) {
        // The turn that takes the body from its present rotation to the wanted one, in world
        // space. It is the identity if the body is already there.
        joint.TargetRotation =
            controllerRotation * Euler(grabbable.rotation.localOrientation) * glm::inverse(body.Owner().Rotation());
    }
    std::optional<Vec3> anchor;
    if (grabbable.anchor.enabled) {
        // RotatedAnchor is an offset from the body's origin along world axes, while the joint
        // takes a point in the body's own space.
        anchor = body.Owner().InverseTransformPoint(body.Owner().Position() + grabbable.RotatedAnchor());
    }
    joint.Connect(body, anchor);
    return joint;
}

void Clutcher_Grabber::Describe(TypeInfo<Clutcher_Grabber>& type) {
    // These names must match the messages that Clutcher_GripPoint announces.
    type.Operation("ClutcherGrabStart", &Clutcher_Grabber::ClutcherGrabStart)
        .Operation("ClutcherGrabStop", &Clutcher_Grabber::ClutcherGrabStop)
        .Operation("RebuildJoint", &Clutcher_Grabber::RebuildJoint);
}

RigidBody* Clutcher_Grabber::ConnectedBody() const {
    return joint ? joint->ConnectedBody() : nullptr;
}

Object* Clutcher_Grabber::ConnectedObject() const {
    return ConnectedBody() ? &ConnectedBody()->Owner() : nullptr;
}

void Clutcher_Grabber::ClutcherGrabStart(Clutcher_GripPoint* gripPoint) {
    if (!IsEnabled() || !gripPoint->TouchingSomething()) return;
    LogDog::Instance()->Log("ClutcherGrabber starting to grab", LogDog::LogDogLevel::grabbable);
    Hold(gripPoint->TouchedObject()->Require<RigidBody>(), Owner().WorldPose());
    // Sent only once the joint really holds a body, because the message names that object.
    if (const Ref<NetworkManager> network = NetworkManager::Instance(); network && ConnectedObject()) {
        network->SendGrabStart(gripPoint->isRightHandGripPoint, Owner(), *ConnectedObject());
    }
}

void Clutcher_Grabber::Hold(RigidBody& body, const Pose& grip) {
    // Only one joint may exist at a time, so an earlier hold ends first.
    LetGo();
    body.Owner().Require<Clutcher_Grabbable>().GrabFrom(grip.position);
    jointObject = World::Current().CreateObject("Clutcher Joint", &Owner());
    // As a child the joint object would take on the hand's turn; with no rotation its axes are
    // those of the world, in which the target rotation is worked out.
    jointObject->SetRotation(Quat());
    joint = Clutcher_JointFactory::JointToConnect(*jointObject, body, grip.rotation);
}

void Clutcher_Grabber::ClutcherGrabStop(Clutcher_GripPoint* gripPoint) {
    if (!IsEnabled()) return;
    LogDog::Instance()->Log("ClutcherGrabber stopping to grab", LogDog::LogDogLevel::grabbable);
    // Must be read before LetGo, since the joint that knows the body goes with it.
    RigidBody* body = ConnectedBody();
    LetGo();
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (body && gripPoint->isRightHandGripPoint && player) {
        // The controller measures in tracking space, which a spawn point may have turned.
        const Vec3 velocity = player->Owner().Rotation() * player->m_RightController->GetLinearVelocity();
        // A force, not a set velocity: a hand moving at 2 units per second pushes with 60, and a
        // heavier body gains less speed.
        body->AddForce(velocity * ThrowNewtonsPerSpeed);
    }
    if (const Ref<NetworkManager> network = NetworkManager::Instance()) {
        // Goes out even if nothing was held, then with a null object.
        network->SendGrabStop(gripPoint->isRightHandGripPoint, body ? &body->Owner() : nullptr);
    }
}

void Clutcher_Grabber::RebuildJoint() {
    auto& gripPoint = Owner().Require<Clutcher_GripPoint>();
    ClutcherGrabStop(&gripPoint);
    ClutcherGrabStart(&gripPoint);
}

void Clutcher_Grabber::LetGo() {
    // Neither reference is reset here; both read as empty once the object is destroyed.
    if (jointObject) jointObject->DestroyNow();
}

void Clutcher_Grabber::OnUpdate() {
    // If the held body disappears, the leftover joint object would still make HoldingSomething
    // true.
    if (!ConnectedBody()) LetGo();
}

}  // namespace cw
