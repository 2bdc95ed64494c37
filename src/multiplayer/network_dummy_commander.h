#pragma once

#include "multiplayer/generic_call.h"
#include "platform/rooms/network_view.h"

namespace cw {

class Animator;
class AudioSource;
class VoiceSpeaker;
class CWVR_Hand;
class OnlineTextureOverride;
class ProfileNameTag;
class SprayCan;

/// A player in a room, as every machine shows it. The owner's copy shows nothing and sends; the others show the head,
/// the hands, the can, the phone and the name tag, and follow the owner's poses one stream interval behind.
class NetworkDummyCommander : public NetworkBehaviour {
public:
    Ref<Object> Head;
    Ref<Object> LeftHand, RightHand;
    Ref<Animator> m_LeftHandAnimator, m_RightHandAnimator;
    std::vector<Ref<OnlineTextureOverride>> OnlineItemTextureOverrides;
    Ref<Object> m_PhoneModel;
    bool IsRightHanded = true;
    Ref<ProfileNameTag> NameTag;
    std::vector<Ref<Object>> MaskFilters;
    Ref<cw::SprayCan> SprayCan;
    Ref<Object> SprayCanLHAttach, SprayCanRHAttach, PhoneLHAttach, PhoneRHAttach;
    Ref<cw::AudioSource> AudioSource;
    Ref<VoiceSpeaker> Voice;  ///< Where the player's voice comes from.
    std::string PlayerUserID, PlayerUsername, PlayerProfilePicUrl;
    bool CanOverride = false;
    int overrideExtraFrames = 0;
    bool hasNetworked = false;
    Ref<CWVR_Hand> LeftHandModel, RightHandModel;
    Ref<Object> SleepFX;
    bool IsSleeping = false;
    Ref<cw::Animator> m_Animator;  ///< "Animator" in scenes.

    static void Describe(TypeInfo<NetworkDummyCommander>& type);

    int ViewID() const;
    int32_t OwnerActor() const;
    bool IsMine() const;

    void UpdateInfo(std::string userId, std::string userName, std::string profileUrl);
    void SetHandiness(bool rightHanded);
    /// Once: the worn items take their player's paint.
    void LoadOnlineItemTexturesOverrides();
    void SetSleeping(bool isSleeping);
    void OverrideCanTransform(Vec3 handPos, Quat handRot);
    void Log(std::string_view log) const;

    /// Sends an avatar call from the player's own avatar.
    void Send(std::string_view method, rooms::Target target, rooms::Values values, int32_t player = 0) const;
    void GenericRPC(std::string_view typeName, std::string_view FunctionName, rooms::Target target,
                    const GenericArgs& parameters, int32_t player = 0) const;

    // The avatar calls, as they are applied.
    void SyncUserDetails(std::string userID, std::string userName, std::string profileUrl, bool isRightHanded,
                         int maskFilter, bool isSleeping);
    void SyncSprayCanSettings(int capIndex, float metallic, float r, float g, float b, bool sendBack);
    void SyncHandiness(bool rightHanded, bool sendBack);
    void SyncHandPose(bool isRightHand, std::string pose, bool sendBack);
    void SyncGrabPose(float value, bool sendBack);
    void SyncPhoneVisibility(bool visible, bool sendBack);
    void Teleport(float newX, float newY, float newZ);
    void GenericRPCReceiver(std::string typeName, std::string FunctionName, Bytes cereal);

    /// Whether the avatar's voice is heard here.
    void SetVoiceMuted(bool muted);
    bool IsVoiceMuted() const;

private:
    struct Track {
        Vec3 last, target;
        Quat lastRotation{1, 0, 0, 0}, targetRotation{1, 0, 0, 0};
    };

    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnWriteState(StateWriter& out) override;
    void OnReadState(StateReader& in) override;
    void OnRemoteCall(const RemoteCall& call) override;

    Routine SetSleepingAsync(bool isSleeping);
    void SendOwnCanSettings(rooms::Target target, bool sendBack, int32_t player = 0) const;
    Object& CanHand() const { return IsRightHanded ? *RightHand : *LeftHand; }
    Object& OffHand() const { return IsRightHanded ? *LeftHand : *RightHand; }
    Track& CanTrack() { return IsRightHanded ? m_right : m_left; }
    Track& OffTrack() { return IsRightHanded ? m_left : m_right; }
    static void Follow(Object& part, const Track& track, float t);

    Ref<NetworkView> m_view;
    bool m_hasLoadedOnlineItemTextures = false;
    float durationTime = 0;
    double lastTime = 0;
    Track m_head, m_left, m_right;
    float pressure = 0;
    int32_t m_pendingSender = 0;  ///< The actor of the call being applied.
};

}  // namespace cw
