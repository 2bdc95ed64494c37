/*
 * Keeps a player's avatar in step with that player's rig. The copy that the player owns announces
 * its details and writes the rig's poses and can pressure into a state stream; copies elsewhere
 * read the stream and blend toward it at each update. Separate changes, such as handedness or can
 * colour, come in through OnRemoteCall, which matches name and values to a method. Calls for the
 * manager travel wrapped by GenericRPC and are unwrapped by GenericRPCReceiver. OnWake has to come
 * first, since ownership, ids and sending depend on the view it finds.
 */
#include "multiplayer/network_dummy_commander.h"

#include "artwork/customise/wearable_textures.h"
#include "artwork/storage/storage.h"
#include "multiplayer/network_manager.h"
#include "multiplayer/profile_name_tag.h"
#include "online/backend/platform_identity.h"
#include "paint/can/spray_can.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/voice_speaker.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/scene/type_info.h"
#include "player/grab/grabbable.h"
#include "player/grab/grabber.h"
#include "player/hands/hand.h"
#include "player/rig/player.h"

namespace cw {

using rooms::Target;

namespace {

constexpr float SleepDelaySeconds = 2;
constexpr int CanOverrideFrames = 2;

/// Of a can's colour, as the wire carries it.
Vec3 Channels(const SprayCan& can) {
    // Rounds each channel to a multiple of 1/255: 0.25 gives 63.75, then 64, and so about 0.251.
    return Vec3(glm::round(can.GetColorVec() * 255.0f)) / 255.0f;
}

}  // namespace

REGISTER_COMPONENT(NetworkDummyCommander);

void NetworkDummyCommander::Describe(TypeInfo<NetworkDummyCommander>& type) {
    type.Field("Head", &NetworkDummyCommander::Head)
        .Field("LeftHand", &NetworkDummyCommander::LeftHand)
        .Field("RightHand", &NetworkDummyCommander::RightHand)
        .Field("m_LeftHandAnimator", &NetworkDummyCommander::m_LeftHandAnimator)
        .Field("m_RightHandAnimator", &NetworkDummyCommander::m_RightHandAnimator)
        .Field("OnlineItemTextureOverrides", &NetworkDummyCommander::OnlineItemTextureOverrides)
        .Field("m_PhoneModel", &NetworkDummyCommander::m_PhoneModel)
        .Field("NameTag", &NetworkDummyCommander::NameTag)
        .Field("MaskFilters", &NetworkDummyCommander::MaskFilters)
        .Field("SprayCan", &NetworkDummyCommander::SprayCan)
        .Field("SprayCanLHAttach", &NetworkDummyCommander::SprayCanLHAttach)
        .Field("SprayCanRHAttach", &NetworkDummyCommander::SprayCanRHAttach)
        .Field("PhoneLHAttach", &NetworkDummyCommander::PhoneLHAttach)
        .Field("PhoneRHAttach", &NetworkDummyCommander::PhoneRHAttach)
        .Field("AudioSource", &NetworkDummyCommander::AudioSource)
        .Field("Voice", &NetworkDummyCommander::Voice)
        .Field("LeftHandModel", &NetworkDummyCommander::LeftHandModel)
        .Field("RightHandModel", &NetworkDummyCommander::RightHandModel)
        .Field("SleepFX", &NetworkDummyCommander::SleepFX)
        .Field("Animator", &NetworkDummyCommander::m_Animator);
}

int NetworkDummyCommander::ViewID() const {
    return m_view ? m_view->ViewID() : 0;
}

int32_t NetworkDummyCommander::OwnerActor() const {
    return m_view ? m_view->OwnerActor() : 0;
}

bool NetworkDummyCommander::IsMine() const {
    return m_view && m_view->IsMine();
}

void NetworkDummyCommander::Log(std::string_view log) const {
    if (const Ref<NetworkManager> manager = NetworkManager::Instance()) manager->Log(log);
}

void NetworkDummyCommander::OnWake() {
    m_view = Owner().Get<NetworkView>();
    Log(fmt::format("NETWORK DUMMY IS ALIVE: {}", Owner().Name()));
    Log(fmt::format("Setting NetworkID {}", ViewID()));
    // Hidden until word of them arrives: SetSleeping shows the effect, SyncPhoneVisibility the
    // phone and UpdateInfo the name tag.
    if (SleepFX) SleepFX->SetActive(false);
    if (m_PhoneModel) m_PhoneModel->SetActive(false);
    if (NameTag) NameTag->Owner().SetActive(false);
    if (const Ref<NetworkManager> manager = NetworkManager::Instance()) {
        manager->AddNetworkPlayer(OwnerActor(), ViewID(), *this);
        if (IsMine()) manager->Me = this;
    }
}

void NetworkDummyCommander::OnStart() {
    // The rest is for the player's own avatar; the copies of other players are filled by
    // SyncUserDetails instead.
    if (!IsMine()) return;
    const Ref<NetworkManager> manager = NetworkManager::Instance();
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (!manager || !player) return;
    manager->ReadyToAcceptRequests = true;
    manager->Me = this;
    IsRightHanded = player->IsRightHanded();

    Send("SyncUserDetails", Target::AllBuffered,
         {CWVR_Platform_Base::UniqueID, CWVR_Platform_Base::Username, CWVR_Platform_Base::ProfileImageUrl,
          IsRightHanded, int32_t(CWVR_Player::MaskFilterIndex()), player->IsSleeping});
    PlayerUserID = CWVR_Platform_Base::UniqueID;
    PlayerUsername = CWVR_Platform_Base::Username;
    PlayerProfilePicUrl = CWVR_Platform_Base::ProfileImageUrl;
    // With sendBack true, the players who get this answer with their own can's settings, so a
    // newcomer learns theirs as well.
    SendOwnCanSettings(Target::Others, true);
    // Only the children are switched off. The avatar's own object stays active, so this component
    // goes on working while its player does not see the body.
    for (Object* child : Owner().Children()) child->SetActive(false);
    manager->BeginJoinPaintExchange(*this);
}

void NetworkDummyCommander::OnDestroy() {
    const Ref<NetworkManager> manager = NetworkManager::Instance();
    if (!manager) return;
    // Only the end of the player's own avatar unhooks the rig; another player leaving must not
    // stop this one's changes from being sent.
    if (IsMine()) manager->UnhookEvents();
    manager->RemoveNetworkPlayer(ViewID(), OwnerActor());
}

void NetworkDummyCommander::Send(std::string_view method, Target target, rooms::Values values, int32_t player) const {
    if (m_view) m_view->Call(method, target, std::move(values), player);
}

void NetworkDummyCommander::SendOwnCanSettings(Target target, bool sendBack, int32_t player) const {
    // The member SprayCan hides the class name here, hence cw::SprayCan. In SprayCan::Local() the
    // name before :: is looked up among types and namespaces only, so it still finds the class.
    const cw::SprayCan* can = SprayCan::Local();
    if (!can) return;
    const Vec3 rgb = Channels(*can);
    Send("SyncSprayCanSettings", target,
         {int32_t(can->CapIndex()), can->GetMetallicValue(), rgb.r, rgb.g, rgb.b, sendBack}, player);
}

// Runs the method listed under the call's name if the values fit its parameters in number and
// type; otherwise it logs and changes nothing. m_pendingSender holds the caller just while the
// method runs, so that SyncSprayCanSettings knows whom to answer; a routine that has waited can no
// longer read it.
void NetworkDummyCommander::OnRemoteCall(const RemoteCall& call) {
    using Self = NetworkDummyCommander;
    static const std::map<std::string, std::function<bool(Self&, const rooms::Values&)>, std::less<>> calls{
        {"SyncUserDetails",
         [](Self& self, auto& values) { return CallWithValues(self, &Self::SyncUserDetails, values); }},
        {"SyncSprayCanSettings",
         [](Self& self, auto& values) { return CallWithValues(self, &Self::SyncSprayCanSettings, values); }},
        {"SyncHandiness", [](Self& self, auto& values) { return CallWithValues(self, &Self::SyncHandiness, values); }},
        {"SyncHandPose", [](Self& self, auto& values) { return CallWithValues(self, &Self::SyncHandPose, values); }},
        {"SyncGrabPose", [](Self& self, auto& values) { return CallWithValues(self, &Self::SyncGrabPose, values); }},
        {"SyncPhoneVisibility",
         [](Self& self, auto& values) { return CallWithValues(self, &Self::SyncPhoneVisibility, values); }},
        {"Teleport", [](Self& self, auto& values) { return CallWithValues(self, &Self::Teleport, values); }},
        {"SetSleeping", [](Self& self, auto& values) { return CallWithValues(self, &Self::SetSleeping, values); }},
        {"GenericRPCReceiver",
         [](Self& self, auto& values) { return CallWithValues(self, &Self::GenericRPCReceiver, values); }},
    };
    const auto found = calls.find(call.method);
    m_pendingSender = call.sender;
    if (found == calls.end() || !found->second(*this, call.values)) {
        Log(fmt::format("Dropped the call {} on avatar {}: not one that it takes", call.method, ViewID()));
    }
    m_pendingSender = 0;
}

void NetworkDummyCommander::UpdateInfo(std::string userId, std::string userName, std::string profileUrl) {
    Log(fmt::format("UpdateInfo :: Setting user info on user : {}", userName));
    PlayerUserID = std::move(userId);
    PlayerUsername = std::move(userName);
    PlayerProfilePicUrl = std::move(profileUrl);
    // Named after its player, so that what a player sees of another can be told apart from the next.
    if (!IsMine() && !PlayerUsername.empty()) Owner().SetName(PlayerUsername);
    if (NameTag && !IsMine()) {
        NameTag->Owner().SetActive(true);
        NameTag->SetNameTag(PlayerUsername, *this);
    }
    if (!IsMine()) LoadOnlineItemTexturesOverrides();
}

void NetworkDummyCommander::LoadOnlineItemTexturesOverrides() {
    // The exchange sets the flag and returns its old value, so details that arrive again do not
    // load the textures a second time.
    if (std::exchange(m_hasLoadedOnlineItemTextures, true) || PlayerUserID.empty()) return;
    for (const Ref<OnlineTextureOverride>& item : OnlineItemTextureOverrides) {
        if (!item) continue;
        Log(fmt::format("Loading Custom Texture ::: {} {}", item->AssetName, PlayerUserID));
        item->LoadTextures(PlayerUserID);
    }
}

void NetworkDummyCommander::SyncUserDetails(std::string userID, std::string userName, std::string profileUrl,
                                            bool isRightHanded, int maskFilter, bool isSleeping) {
    Log(fmt::format("SyncUserDetails :: Player with userID {} username {} viewId {} has sent their details", userID,
                    userName, ViewID()));
    // userID is copied while the others are moved, because the crown test below still needs it.
    UpdateInfo(userID, std::move(userName), std::move(profileUrl));
    SetHandiness(isRightHanded);
    Run(SetSleepingAsync(isSleeping));
    // Shows the filter at the sent index and hides the others; an index outside the list, such as
    // -1, hides them all.
    for (int index = 0; index < std::ssize(MaskFilters); ++index) {
        if (MaskFilters[index]) MaskFilters[index]->SetActive(index == maskFilter);
    }
    const Ref<NetworkManager> manager = NetworkManager::Instance();
    if (NameTag && manager && CWVR_IO::Scene != NetworkManager::LobbyName) {
        NameTag->SetCrownVisible(manager->NetworkRealm() == userID);
    }
}

// Once asleep, an avatar ignores the stream's poses. The two seconds' wait leaves time for some to
// be applied first, so that it can sleep where its player is.
Routine NetworkDummyCommander::SetSleepingAsync(bool isSleeping) {
    co_await Seconds(SleepDelaySeconds);
    SetSleeping(isSleeping);
}

// The phone goes to the hand opposite the can: for a right-handed player the can and the
// "Spraying" pose are on the right, the phone and "Idle" on the left. Resetting the local pose
// after the change of parent puts each thing exactly on its attach point.
void NetworkDummyCommander::SetHandiness(bool rightHanded) {
    Log(fmt::format("Setting handedness to {} for player {}", rightHanded ? "right" : "left", ViewID()));
    const Ref<Object> phoneAttach = rightHanded ? PhoneLHAttach : PhoneRHAttach;
    const Ref<Object> canAttach = rightHanded ? SprayCanRHAttach : SprayCanLHAttach;
    if (m_PhoneModel && phoneAttach) {
        m_PhoneModel->SetParent(phoneAttach.Get(), Keep::LocalPose);
        m_PhoneModel->SetLocalPose({});
    }
    if (SprayCan && canAttach) {
        SprayCan->Owner().SetParent(canAttach.Get(), Keep::LocalPose);
        SprayCan->Owner().SetLocalPose({});
    }
    if (RightHandModel) RightHandModel->NetworkSetPose(rightHanded ? "Spraying" : "Idle");
    if (LeftHandModel) LeftHandModel->NetworkSetPose(rightHanded ? "Idle" : "Spraying");
    IsRightHanded = rightHanded;
}

void NetworkDummyCommander::SyncSprayCanSettings(int capIndex, float metallic, float r, float g, float b,
                                                 bool sendBack) {
    // The answer is sent through this player's own avatar, since this one belongs to the asker. It
    // carries sendBack false, which ends the exchange after one round; with true, the two machines
    // would answer each other without end.
    if (sendBack) {
        const Ref<NetworkManager> manager = NetworkManager::Instance();
        if (manager && manager->Me) manager->Me->SendOwnCanSettings(Target::Player, false, m_pendingSender);
    }
    if (!SprayCan) return;
    SprayCan->SetCap(capIndex);
    SprayCan->SetPaintColor(Color{glm::clamp(r, 0.0f, 1.0f), glm::clamp(g, 0.0f, 1.0f), glm::clamp(b, 0.0f, 1.0f), 1},
                            0);
    SprayCan->SetMetallic(glm::clamp(metallic, 0.0f, 1.0f));
}

// The unnamed bool has to stay: the call is sent with two values, and the count must match.
void NetworkDummyCommander::SyncHandiness(bool rightHanded, bool) {
    SetHandiness(rightHanded);
}

void NetworkDummyCommander::SyncHandPose(bool isRightHand, std::string pose, bool) {
    if (const Ref<CWVR_Hand> hand = isRightHand ? RightHandModel : LeftHandModel) hand->NetworkSetPose(pose);
}

void NetworkDummyCommander::SyncGrabPose(float value, bool) {
    if (const Ref<CWVR_Hand> hand = IsRightHanded ? LeftHandModel : RightHandModel) {
        hand->SetFloat("Grab", glm::clamp(value, 0.0f, 1.0f));
    }
}

void NetworkDummyCommander::SyncPhoneVisibility(bool visible, bool) {
    if (m_PhoneModel) m_PhoneModel->SetActive(visible);
}

void NetworkDummyCommander::Teleport(float newX, float newY, float newZ) {
    // Taken before the move, since afterwards it would be zero. What a hand holds shifts by the
    // same amount if it is teleportable: when the avatar goes from 0, 0, 0 to 5, 0, 0, a crate at
    // 1, 1, 0 ends at 6, 1, 0.
    const Vec3 offset = Vec3(newX, newY, newZ) - Owner().Position();
    Owner().SetPosition(Vec3(newX, newY, newZ));
    for (const Ref<Object>& hand : {LeftHand, RightHand}) {
        Clutcher_Grabber* grabber = hand ? hand->GetInChildren<Clutcher_Grabber>() : nullptr;
        RigidBody* body = grabber ? grabber->ConnectedBody() : nullptr;
        const Clutcher_Grabbable* grabbable = body ? body->Owner().Get<Clutcher_Grabbable>() : nullptr;
        if (grabbable && grabbable->isTeleportable) body->Owner().SetPosition(body->Owner().Position() + offset);
    }
}

void NetworkDummyCommander::SetSleeping(bool isSleeping) {
    if (SleepFX) SleepFX->SetActive(isSleeping);
    IsSleeping = isSleeping;
    if (m_Animator) {
        m_Animator->SetEnabled(isSleeping);
        if (isSleeping) m_Animator->Play("NetworkPlayerSleepingAnim");
    }
}

void NetworkDummyCommander::GenericRPCReceiver(std::string typeName, std::string FunctionName, Bytes cereal) {
    if (const Ref<NetworkManager> manager = NetworkManager::Instance()) {
        manager->ReceiveGenericCall(*this, typeName, FunctionName, cereal);
    }
}

void NetworkDummyCommander::GenericRPC(std::string_view typeName, std::string_view FunctionName, Target target,
                                       const GenericArgs& parameters, int32_t player) const {
    Log(fmt::format("Generic RPC {} with {} values", FunctionName, parameters.size()));
    Send("GenericRPCReceiver", target, {std::string(typeName), std::string(FunctionName), nrbf::Write(parameters)},
         player);
}

// The order is a contract with OnReadState: root pose in the world, then local poses of head, left
// hand and right hand, then pressure. Nothing marks the fields, so a change here needs the same
// change there.
void NetworkDummyCommander::OnWriteState(StateWriter& out) {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (!player || !player->m_VRCamera) return;
    out.Put(player->Owner().Position());
    out.Put(player->Owner().Rotation());
    out.Put(player->m_VRCamera->Owner().LocalPosition());
    out.Put(player->m_VRCamera->Owner().LocalRotation());
    for (const Ref<Object>& root : {player->LeftRoot, player->RightRoot}) {
        out.Put(root->LocalPosition());
        out.Put(root->LocalRotation());
    }
    const cw::SprayCan* can = SprayCan::Local();
    // Without a can a zero still goes out, because the reader expects a value in this place.
    out.Put(can ? can->LastPressure() : 0.0f);
}

void NetworkDummyCommander::OnReadState(StateReader& in) {
    const double now = GameTime();
    // The time between the last two states, over which OnUpdate spreads the blend. It is taken
    // before the early return, so that the first state after sleep is not measured against one
    // from before it.
    durationTime = float(now - lastTime);
    lastTime = now;
    if (IsSleeping || !Head || !LeftHand || !RightHand) return;

    const Vec3 rootPosition = in.GetVec3();
    const Quat rootRotation = in.GetQuat();
    const Vec3 headPosition = in.GetVec3();
    const Quat headRotation = in.GetQuat();
    std::array<std::pair<Vec3, Quat>, 2> hands;
    for (auto& [position, rotation] : hands) {
        position = in.GetVec3();
        rotation = in.GetQuat();
    }
    pressure = glm::clamp(in.GetFloat(), 0.0f, 1.0f);

    Owner().SetWorldPose({rootPosition, rootRotation});
    // The blend starts from where the head is now, not from the previous target, so a state that
    // comes before the last blend has ended causes no jump. The root above is set outright.
    m_head = {Head->LocalPosition(), headPosition, Head->LocalRotation(), headRotation};
    Track* tracks[] = {&m_left, &m_right};
    Object* parts[] = {LeftHand.Get(), RightHand.Get()};
    // False for a state that arrives while strokes pose the can hand; OnUpdate then holds the hand
    // at the last stroke's pose until a later state brings a real target.
    hasNetworked = !CanOverride;
    for (int side = 0; side < 2; ++side) {
        // While strokes pose the can hand, the stream's pose of it is dropped.
        if (CanOverride && tracks[side] == &CanTrack()) continue;
        *tracks[side] = {parts[side]->LocalPosition(), hands[side].first, parts[side]->LocalRotation(),
                         hands[side].second};
    }
    if (SprayCan) SprayCan->Spray(pressure, false);
    if (const Ref<cw::Animator> hand = IsRightHanded ? m_RightHandAnimator : m_LeftHandAnimator) {
        hand->SetFloat("Pressure", pressure);
    }
}

// A quaternion and its negative are the same rotation, so the target is negated when the dot
// product is below zero, to turn the short way round. Blending linearly shortens the quaternion,
// hence the normalize. `t` must lie between 0 and 1, as OnUpdate ensures.
void NetworkDummyCommander::Follow(Object& part, const Track& track, float t) {
    part.SetLocalPose(
        {glm::mix(track.last, track.target, t),
         glm::normalize(glm::lerp(
             track.lastRotation,
             glm::dot(track.lastRotation, track.targetRotation) < 0 ? -track.targetRotation : track.targetRotation,
             t))});
}

void NetworkDummyCommander::OnUpdate() {
    if (IsMine() || IsSleeping || !Head || !LeftHand || !RightHand) return;
    const float elapsed = float(GameTime() - lastTime);
    // With states 0.1 s apart, 0.05 s after the latest gives 0.5, halfway. A late state leaves t
    // at 1, so the parts rest at their targets and do not overshoot; a zero interval gives 0 and
    // avoids the division.
    const float t = durationTime > 0 ? glm::clamp(elapsed / durationTime, 0.0f, 1.0f) : 0;
    Follow(*Head, m_head, t);
    Follow(OffHand(), OffTrack(), t);
    if (!CanOverride && hasNetworked) {
        Follow(CanHand(), CanTrack(), t);
    } else {
        Track& track = CanTrack();
        CanHand().SetLocalPose({track.target, track.targetRotation});
        // Start and target are made equal, so the track holds no old start to blend from.
        track.last = track.target;
        track.lastRotation = track.targetRotation;
    }
    // After one OverrideCanTransform the counter is 2. Two updates pose the hand and count down to
    // 0, and the third poses it once more and then clears CanOverride. Further strokes set the
    // counter back to 2, so the override lasts as long as they keep coming.
    if (overrideExtraFrames <= 0) {
        CanOverride = false;
    } else {
        --overrideExtraFrames;
    }
}

void NetworkDummyCommander::OverrideCanTransform(Vec3 handPos, Quat handRot) {
    if (IsMine()) return;
    CanOverride = true;
    overrideExtraFrames = CanOverrideFrames;
    // Local to the hand's parent, as OnUpdate passes them to SetLocalPose.
    CanTrack().target = handPos;
    CanTrack().targetRotation = handRot;
}

void NetworkDummyCommander::SetVoiceMuted(bool muted) {
    if (AudioSource) AudioSource->Mute = muted;
    if (Voice) Voice->Mute = muted;
}

// Voice decides if it is there, and AudioSource only stands in for it; with neither, the answer is
// false.
bool NetworkDummyCommander::IsVoiceMuted() const {
    return Voice ? Voice->Mute : AudioSource && AudioSource->Mute;
}

}  // namespace cw
