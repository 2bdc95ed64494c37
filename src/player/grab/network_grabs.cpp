// What another player's grabber does on that player's avatar here.

#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "player/grab/grabbable.h"
#include "player/grab/grabber.h"
#include "player/shared/log_dog.h"

namespace cw {

// Finds the body by its object's name and holds it as the other player does. Nothing moves and no
// earlier hold ends until the object, its body and its `Clutcher_Grabbable` have all been found.
void Clutcher_Grabber::NetworkClutcherGrabStart(const std::string& rigidBodyName, Vec3 position, Quat rotation,
                                                Vec3 transformPos, Quat transformRot, Vec3 desiredPos,
                                                Quat desiredRot) {
    const Ref<LogDog> log = LogDog::Instance();
    log->Log("ClutcherGrabber starting Network grab", LogDog::LogDogLevel::grabbable);
    Object* found = FindNamed(rigidBodyName);
    if (!found) return;
    log->Log("ClutcherGrabber found desired game object", LogDog::LogDogLevel::grabbable);
    RigidBody* body = found->Get<RigidBody>();
    Clutcher_Grabbable* grabbable = found->Get<Clutcher_Grabbable>();
    if (!body || !grabbable) return;
    log->Log("ClutcherGrabber found ridig body so setting up joint", LogDog::LogDogLevel::grabbable);
    // A second start lets go of the first, or its joint would pull on the body for ever.
    LetGo();
    jointObject = World::Current().CreateObject("Clutcher Joint", &Owner());
    // Grip and body are placed before the joint is built, because JointToConnect works out the
    // target rotation and the anchor from where the body is then.
    Owner().SetWorldPose({transformPos, transformRot});
    found->SetWorldPose({desiredPos, desiredRot});
    grabbable->GrabFrom(position);
    joint = Clutcher_JointFactory::JointToConnect(*jointObject, *body, rotation);
}

void Clutcher_Grabber::NetworkClutcherGrabStop() {
    LogDog::Instance()->Log("NETWORKClutcherGrabber stopping to grab", LogDog::LogDogLevel::grabbable);
    LetGo();
}

void Clutcher_Grabber::NetworkClutcherGrabStop(Vec3 position, Quat rotation, Vec3 velocity, Vec3 angularVelocity) {
    LogDog::Instance()->Log("NETWORKClutcherGrabber stopping to grab with angular velocity",
                            LogDog::LogDogLevel::grabbable);
    // Without a hold the whole message is ignored, including its pose and velocities.
    if (!jointObject || !joint) return;
    // Read before LetGo, which destroys the joint that leads to the body.
    RigidBody* body = ConnectedBody();
    LetGo();
    if (!body) return;
    // Applied after the joint is gone, so it cannot pull against them. The velocities are set
    // outright, not added as a force, so the body leaves with exactly the values received.
    body->Owner().SetWorldPose({position, rotation});
    body->SetVelocity(velocity);
    body->SetAngularVelocity(angularVelocity);
}

}  // namespace cw
