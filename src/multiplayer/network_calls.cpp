// The generic calls between players, the rig's events that the avatar passes on, and the grabs.

#include "artwork/storage/storage.h"
#include "multiplayer/network_dummy_commander.h"
#include "multiplayer/network_manager.h"
#include "paint/can/spray_can.h"
#include "paint/paint_manager.h"
#include "platform/physics/rigid_body.h"
#include "player/grab/grabbable.h"
#include "player/grab/grabber.h"
#include "player/hands/hand.h"
#include "player/phone/phone.h"
#include "player/rig/player.h"
#include "player/teleport/teleport.h"

namespace cw {

using rooms::Target;

namespace {

/// Who may have sent a call for it to be applied.
enum class Sender {
    Anyone,
    Master,       ///< Only the master gives these.
    NamesItself,  ///< The first value is the sender's own view id.
    RoomOwner,    ///< Only the player whose room it is.
};

struct GenericEntry {
    Sender sender;
    std::function<bool(NetworkManager&, const GenericArgs&)> apply;
};

// Takes the parameter types from the method pointer, so the method's own signature decides what a
// call must carry. The match is exact: an int32_t sent where the method takes a float makes
// `apply` return false, with no conversion.
template <class... Parameters>
GenericEntry Entry(Sender sender, void (NetworkManager::*method)(Parameters...)) {
    return {sender, [method](NetworkManager& manager, const GenericArgs& values) {
                return CallWithValues(manager, method, values);
            }};
}

// The manager methods that ReceiveGenericCall can reach; a name outside this map is refused. A new
// entry needs parameters of the types in GenericValue. std::less<> lets find take a string_view
// without building a string.
const std::map<std::string, GenericEntry, std::less<>>& ManagerCalls() {
    using M = NetworkManager;
    static const std::map<std::string, GenericEntry, std::less<>> calls{
        {"RequestPersistentPaint", Entry(Sender::NamesItself, &M::RequestPersistentPaint)},
        {"NowGrabTheCloudPaint", Entry(Sender::Master, &M::NowGrabTheCloudPaint)},
        {"PaintDownloadComplete", Entry(Sender::Anyone, &M::PaintDownloadComplete)},
        {"EveryoneDownloadedAndReady", Entry(Sender::Master, &M::EveryoneDownloadedAndReady)},
        {"CleanPaint", Entry(Sender::RoomOwner, &M::CleanPaint)},
        {"NetworkGrabStart", Entry(Sender::NamesItself, &M::NetworkGrabStart)},
        {"NetworkGrabStop", Entry(Sender::NamesItself, &M::NetworkGrabStop)},
        {"NetworkGrabStopWithVelocity", Entry(Sender::NamesItself, &M::NetworkGrabStopWithVelocity)},
        {"GetGrabbablePositionAndRotation", Entry(Sender::NamesItself, &M::GetGrabbablePositionAndRotation)},
        {"SetGrabbablePositionAndRotation", Entry(Sender::Master, &M::SetGrabbablePositionAndRotation)},
    };
    return calls;
}

// With NamesItself, a call from the avatar with view id 1001 passes if its first value is the
// int32_t 1001; 2001, a float or an empty list fails.
bool SenderQualifies(Sender rule, const NetworkDummyCommander& sender, const GenericArgs& values,
                     const NetworkManager& manager) {
    switch (rule) {
        case Sender::Anyone: return true;
        case Sender::Master: return sender.OwnerActor() == Service<RoomService>().MasterActor();
        case Sender::NamesItself: {
            const int32_t* named = values.empty() ? nullptr : std::get_if<int32_t>(&values[0]);
            return named && *named == sender.ViewID();
        }
        // An avatar's user id can still be empty before its details arrive, and the first test
        // keeps it from matching a realm that is empty too.
        case Sender::RoomOwner: return !sender.PlayerUserID.empty() && sender.PlayerUserID == manager.NetworkRealm();
    }
    return false;
}

// Finds the avatar by view id and searches the chosen hand's children, inactive ones included.
// Null when the avatar, the hand or the grabber is missing, and the grab methods then do nothing
// more. The caller does not own the result.
Clutcher_Grabber* GrabberOf(const NetworkManager& manager, int networkID, bool rightHand) {
    const NetworkDummyCommander* avatar = manager.FindAvatar(networkID);
    if (!avatar) return nullptr;
    manager.Log("Found the network dummy... let's see if it has a grabber");
    const Ref<Object> hand = rightHand ? avatar->RightHand : avatar->LeftHand;
    Clutcher_Grabber* grabber = hand ? hand->GetInChildren<Clutcher_Grabber>(Inactive::Include) : nullptr;
    manager.Log(grabber ? "The grabber is there, so it grabs" : "The network dummy has no grabber in that hand");
    return grabber;
}

// Adds seven floats, position then rotation with w last. The receiving methods take their values
// by place, so this order must stay that of their parameters.
void AppendPose(GenericArgs& values, Vec3 position, Quat rotation) {
    for (const float part : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w}) {
        values.emplace_back(part);
    }
}

// The wire puts w last, while Quat's constructor takes it first. The result has unit length: 0, 0,
// 0, 2 becomes the identity, and so does 0, 0, 0, 0, whose length is too small to divide by.
Quat QuatOf(float x, float y, float z, float w) {
    const Quat rotation{w, x, y, z};
    const float length = glm::length(rotation);
    return length > 1e-3f ? rotation / length : Quat(1, 0, 0, 0);
}

}  // namespace

// Only floats, alone or inside brush strokes, are tested; other kinds pass, as does an empty list.
// One bad number makes ReceiveGenericCall drop the whole call.
bool AllFinite(const GenericArgs& values) {
    return std::ranges::all_of(values, [](const GenericValue& value) {
        if (const float* number = std::get_if<float>(&value)) return std::isfinite(*number);
        if (const auto* brushes = std::get_if<nrbf::Array<NetworkBrushStroke>>(&value)) {
            return std::ranges::all_of(*brushes, &NetworkBrushStroke::IsFinite);
        }
        return true;
    });
}

void NetworkManager::SendGenericCall(std::string_view typeName, std::string_view functionName, Target target,
                                     GenericArgs parameters, int32_t player) const {
    if (Me) Me->GenericRPC(typeName, functionName, target, parameters, player);
}

// Filters a call in steps: type and function name, then decoding and finite numbers, then for
// manager calls the sender's rule, and last the match with the method's parameters. The method
// runs only if it gets through them all.
void NetworkManager::ReceiveGenericCall(NetworkDummyCommander& sender, std::string_view typeName,
                                        std::string_view functionName, ByteView cereal) {
    constexpr std::string_view Problem = "There was a problem processing this generic rpc call";
    const bool toPaint = typeName == "PaintManager";
    if (typeName != "NetworkManager" && !toPaint) {
        return Log(fmt::format("UNHANDLED GENERIC RPC CALL: {}/{}", typeName, functionName));
    }
    Log(fmt::format("Generic RPC Call to {} for function {}", typeName, functionName));
    if (toPaint) Log("Getting Method Info");
    const auto& calls = ManagerCalls();
    const auto entry = calls.find(functionName);
    // For a paint call `entry` may be the end iterator; the paint branch below returns before
    // anything reads through it.
    if (toPaint ? functionName != "ProcessNetworkBrushes" : entry == calls.end()) return Log(Problem);

    Result<GenericArgs> values = nrbf::Read<GenericArgs>(cereal);
    if (!values || !AllFinite(*values)) return Log(Problem);
    Log(fmt::format("GOT THIS: {} AND {} values", functionName, values->size()));
    if (toPaint) {
        const Ref<PaintManager> paint = PaintManager::Instance();
        if (!paint) return;
        // A player paints under its own id alone, whatever the records say.
        if (auto* brushes =
                values->size() == 4 ? std::get_if<nrbf::Array<NetworkBrushStroke>>(&(*values)[1]) : nullptr) {
            for (NetworkBrushStroke& brush : *brushes) brush.Id = sender.ViewID();
        }
        if (!CallWithValues(*paint, &PaintManager::ProcessNetworkBrushes, *values)) Log(Problem);
        return;
    }
    // Has to follow the decoding, since NamesItself compares the first value. For the grab methods
    // it means that networkID is the sender's own avatar.
    if (!SenderQualifies(entry->second.sender, sender, *values, *this)) return Log(Problem);
    Log("Generic call seems valid... let's do it!");
    // Set just for the length of the call and cleared right after, so a routine that the method
    // starts cannot count on it once it has waited.
    m_callSender = &sender;
    if (!entry->second.apply(*this, *values)) Log(Problem);
    m_callSender = nullptr;
}

void NetworkManager::CleanPaint(bool) {
    Log("CleanPaint has been sent from master player");
    if (const Ref<CWVR_IO> storage = CWVR_IO::Instance()) storage->Run(storage->NewAsync(true));
}

// Passes changes of the local rig on to the other players. The listeners are registered under
// `this`, the key by which UnhookEvents removes them, and they capture `this`, so they must be
// gone before the manager is.
void NetworkManager::HookEvents() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (!player) return;
    // Reads Me when an event fires, not when it is hooked: events are dropped while there is no
    // avatar, and a new avatar is used without hooking again.
    const auto send = [this](std::string_view method, rooms::Values values) {
        if (Me) Me->Send(method, Target::Others, std::move(values));
    };
    // The closing false fills the second parameter of SyncHandiness; without it the count would be
    // wrong and OnRemoteCall would drop the call. The poses below carry one for the same reason.
    player->OnHandsSwitchedEvent.Add(this, [send](bool right) { send("SyncHandiness", {right, false}); });
    if (player->m_LeftHand) {
        player->m_LeftHand->OnPoseChangedEvent.Add(this, [send](const std::string& pose) {
            send("SyncHandPose", {false, pose, false});
        });
    }
    if (player->m_RightHand) {
        player->m_RightHand->OnPoseChangedEvent.Add(this, [send](const std::string& pose) {
            send("SyncHandPose", {true, pose, false});
        });
    }
    if (const Ref<CWVR_Hand> offHand = player->GetHand(false)) {
        offHand->OnHandGrabPose.Add(this, [send](float value) { send("SyncGrabPose", {value, false}); });
    }
    if (SprayCan* can = SprayCan::Local()) {
        can->OnCanSettingsChanged.Add(this, [send](int cap, float metallic, float r, float g, float b) {
            // The last value is sendBack, false because a mere change asks for no settings in
            // return.
            send("SyncSprayCanSettings", {int32_t(cap), metallic, r, g, b, false});
        });
    }
    if (const Ref<CWVR_Teleport> teleport = CWVR_Teleport::Instance()) {
        teleport->OnTeleportEvent.Add(this, [send](Vec3 to) { send("Teleport", {to.x, to.y, to.z}); });
    }
    if (const Ref<Phone> phone = Phone::Instance()) {
        phone->OnVisibilityChanged.Add(this, [send](bool visible) { send("SyncPhoneVisibility", {visible, false}); });
    }
}

void NetworkManager::UnhookEvents() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (!player) return;
    player->OnHandsSwitchedEvent.Remove(this);
    // Clears both events from both hands, so it does not matter which one was the off hand when
    // HookEvents ran.
    for (const Ref<CWVR_Hand>& hand : {player->m_LeftHand, player->m_RightHand}) {
        if (!hand) continue;
        hand->OnPoseChangedEvent.Remove(this);
        hand->OnHandGrabPose.Remove(this);
    }
    if (SprayCan* can = SprayCan::Local()) can->OnCanSettingsChanged.Remove(this);
    if (const Ref<CWVR_Teleport> teleport = CWVR_Teleport::Instance()) teleport->OnTeleportEvent.Remove(this);
    if (const Ref<Phone> phone = Phone::Instance()) phone->OnVisibilityChanged.Remove(this);
}

// Sends 24 values: view id, hand and body name, then three poses of seven floats, in the order of
// NetworkGrabStart's parameters.
void NetworkManager::SendGrabStart(bool rightHand, const Object& grabber, const Object& body) const {
    if (!IsInGameWithPeople() || !Me) return;
    // The grabber's pose goes twice: once for the joint, once for the grabber that makes it.
    GenericArgs values{int32_t(Me->ViewID()), rightHand, body.Name()};
    for (const Object* posed : {&grabber, &grabber, &body}) AppendPose(values, posed->Position(), posed->Rotation());
    SendGenericCall("NetworkManager", "NetworkGrabStart", Target::OthersBuffered, std::move(values));
}

// Picks the receiving method by what was let go. With no object, or one without a RigidBody, two
// values go to NetworkGrabStop. Otherwise 15 go to NetworkGrabStopWithVelocity: those two, seven
// for the pose, and three each for velocity and angular velocity.
void NetworkManager::SendGrabStop(bool rightHand, const Object* releasedBody) const {
    if (!IsInGameWithPeople() || !Me) return;
    const RigidBody* body = releasedBody ? releasedBody->Get<RigidBody>() : nullptr;
    GenericArgs values{int32_t(Me->ViewID()), rightHand};
    if (!body) {
        SendGenericCall("NetworkManager", "NetworkGrabStop", Target::OthersBuffered, std::move(values));
        return;
    }
    AppendPose(values, releasedBody->Position(), releasedBody->Rotation());
    for (const Vec3& motion : {body->Velocity(), body->AngularVelocity()}) {
        for (int axis = 0; axis < 3; ++axis) values.emplace_back(motion[axis]);
    }
    SendGenericCall("NetworkManager", "NetworkGrabStopWithVelocity", Target::OthersBuffered, std::move(values));
}

// GenericValue has no vector type, so the poses come as single floats and are put together here.
// Rotations pass through QuatOf, so the grabber gets unit quaternions even if the sent ones were
// not.
void NetworkManager::NetworkGrabStart(int networkID, bool rightHand, std::string rigidBodyName, float pos_x,
                                      float pos_y, float pos_z, float quat_x, float quat_y, float quat_z, float quat_w,
                                      float grabberPos_x, float grabberPos_y, float grabberPos_z, float grabberRot_x,
                                      float grabberRot_y, float grabberRot_z, float grabberRot_w, float grabbiePos_x,
                                      float grabbiePos_y, float grabbiePos_z, float grabbieRot_x, float grabbieRot_y,
                                      float grabbieRot_z, float grabbieRot_w) {
    Log(fmt::format("IN NETWORK GRAB START FOR PLAYER {} FOR RIGID BODY {}", networkID, rigidBodyName));
    if (Clutcher_Grabber* grabber = GrabberOf(*this, networkID, rightHand)) {
        grabber->NetworkClutcherGrabStart(
            rigidBodyName, {pos_x, pos_y, pos_z}, QuatOf(quat_x, quat_y, quat_z, quat_w),
            {grabberPos_x, grabberPos_y, grabberPos_z}, QuatOf(grabberRot_x, grabberRot_y, grabberRot_z, grabberRot_w),
            {grabbiePos_x, grabbiePos_y, grabbiePos_z}, QuatOf(grabbieRot_x, grabbieRot_y, grabbieRot_z, grabbieRot_w));
    }
}

void NetworkManager::NetworkGrabStop(int networkID, bool rightHand) {
    Log(fmt::format("IN NETWORK GRAB STOP FOR PLAYER {}", networkID));
    if (Clutcher_Grabber* grabber = GrabberOf(*this, networkID, rightHand)) grabber->NetworkClutcherGrabStop();
}

void NetworkManager::NetworkGrabStopWithVelocity(int networkID, bool rightHand, float pos_x, float pos_y, float pos_z,
                                                 float rot_x, float rot_y, float rot_z, float rot_w, float vel_x,
                                                 float vel_y, float vel_z, float ang_x, float ang_y, float ang_z) {
    Log(fmt::format("IN NETWORK GRAB STOP FOR PLAYER {}", networkID));
    if (Clutcher_Grabber* grabber = GrabberOf(*this, networkID, rightHand)) {
        grabber->NetworkClutcherGrabStop({pos_x, pos_y, pos_z}, QuatOf(rot_x, rot_y, rot_z, rot_w),
                                         {vel_x, vel_y, vel_z}, {ang_x, ang_y, ang_z});
    }
}

Routine NetworkManager::SyncGrabbables() {
    Log("Time to sync the grabbables");
    // Rebuilt even when the player is alone, because GetGrabbablePositionAndRotation searches this
    // list when a later player asks.
    grabbables.clear();
    for (Clutcher_Grabbable* grabbable : FindComponents<Clutcher_Grabbable>()) grabbables.emplace_back(grabbable);
    Log(fmt::format("Found {} grabbables", grabbables.size()));
    if (!IsInGameWithPeople()) {
        Log("No one else in room so not syncing grabbables");
        co_return;
    }
    Log("Asking Master for grabbables info");
    // A copy, because the loop waits a frame at each step, and another run of this routine may
    // rebuild `grabbables` meanwhile and break the iteration.
    const std::vector<Ref<Clutcher_Grabbable>> asked = grabbables;
    for (const Ref<Clutcher_Grabbable>& grabbable : asked) {
        // Tested at each turn, since a grabbable or the avatar can go while the routine waits. One
        // request goes out per frame, so 30 grabbables take about 30 frames.
        if (grabbable && Me) {
            SendGenericCall("NetworkManager", "GetGrabbablePositionAndRotation", Target::MasterClient,
                            {int32_t(Me->ViewID()), grabbable->Owner().Name()});
        }
        co_await NextFrame();
    }
}

// The master answers with where the thing is now, so that a newcomer sees a crate where it was thrown.
void NetworkManager::GetGrabbablePositionAndRotation(int networkID, std::string name) {
    if (!IsMasterClient()) return;
    const NetworkDummyCommander* asker = FindAvatar(networkID);
    for (const Ref<Clutcher_Grabbable>& grabbable : grabbables) {
        // The name is the only key sent for a thing, and the first match wins, so grabbables that
        // are to be synced need distinct names.
        if (!grabbable || grabbable->Owner().Name() != name) continue;
        if (!asker) return;
        const Vec3 at = grabbable->Owner().Position();
        const Quat turn = grabbable->Owner().Rotation();
        SendGenericCall("NetworkManager", "SetGrabbablePositionAndRotation", Target::Player,
                        {name, at.x, at.y, at.z, turn.x, turn.y, turn.z, turn.w}, asker->OwnerActor());
        return;
    }
}

void NetworkManager::SetGrabbablePositionAndRotation(std::string name, float posX, float posY, float posZ, float rotX,
                                                     float rotY, float rotZ, float rotW) {
    for (const Ref<Clutcher_Grabbable>& grabbable : grabbables) {
        if (!grabbable || grabbable->Owner().Name() != name) continue;
        grabbable->Owner().SetWorldPose({{posX, posY, posZ}, QuatOf(rotX, rotY, rotZ, rotW)});
        // Stops the linear motion, which would otherwise carry the body away from the place just
        // set.
        if (RigidBody* body = grabbable->Owner().Get<RigidBody>()) body->SetVelocity({});
        return;
    }
}

}  // namespace cw
