#pragma once

#include <map>

#include "platform/headset/device.h"
#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class Camera;
class Clutcher_Grabber;
class OnlineTextureOverride;
class CWVR_Controller_Base;
class CWVR_Hand;
class ScreenFade;
class SprayCanPlayerController;
class Texture;
class UIImage;
class UIText;

/// The local player's rig and the hub of the player's state. It lives below the persistent root for the whole run.
/// `primary` always means the dominant hand.
class CWVR_Player : public Component, public SceneWide<CWVR_Player> {
public:
    enum class Mode { SPRAYING, JUST_HANDS, MOLTEN_PANES };

    Ref<CWVR_Controller_Base> m_LeftController;
    Ref<CWVR_Controller_Base> m_RightController;
    Ref<Object> m_LeftHandModel;
    Ref<Object> m_RightHandModel;
    Ref<Object> LeftRoot;
    Ref<Object> RightRoot;
    std::string LeftTrackerName = "LeftHandAnchor";
    std::string RightTrackerName = "RightHandAnchor";

    // What hangs in front of the eyes.
    LayerMask CameraSphereLayer;
    Ref<Object> CameraSphere;
    Ref<Object> OutOfBoundsUI;
    Ref<Object> LoadingUI;
    Ref<UIText> OverlayText;
    Ref<Object> PlayerRoomProfile;
    Ref<UIText> PlayerProfileName;
    Ref<UIText> PlayerRoomName;
    Ref<UIImage> PlayerRoomProfileImage;
    Asset<Texture> DefaultProfilePic;                                    ///< Without one, the image shows its icon.
    std::vector<Ref<OnlineTextureOverride>> OnlineItemTextureOverrides;  ///< What the player wears.

    // Found when the rig starts.
    Ref<Camera> m_VRCamera;
    Ref<ScreenFade> Fade;
    Ref<CWVR_Hand> m_LeftHand;
    Ref<CWVR_Hand> m_RightHand;
    Ref<Clutcher_Grabber> m_LeftGrabber;
    Ref<Clutcher_Grabber> m_RightGrabber;
    LayerMask CameraDefaultLayerMasks;
    Ref<SprayCanPlayerController> SprayCanController;  ///< It registers itself.

    bool m_IsCrouching = false;
    float CrouchHeightOffset = 0;  ///< Metres by which the crouch lowered the rig.
    bool IsSleeping = false;       ///< The game is paused, or the headset has lost focus.

    Event<bool> OnHandsSwitchedEvent;  ///< With whether the player is now right-handed.
    Event<int> OnPaintMaskFilterChanged;
    static inline Event<> OnPlayerReady;

    static void Describe(TypeInfo<CWVR_Player>& type);

    /// While locked, the menus ignore the laser and the can does not spray.
    void LockPlayer(bool locked, bool lockteleport);
    bool IsPlayerLocked() const { return isPlayerLocked; }
    void EventSystemSetEnabled(bool enabled);
    void SetMode(Mode mode);
    Mode GetMode() const { return m_mode; }
    /// Puts the head over a spawn point of the level, when it has one.
    void MoveToSpawnPoint();

    /// Stores the choice, unless it is the one stored already.
    void SetHandiness(bool rightHanded);
    void SwitchHands() { SetHandiness(!m_isRightHanded); }
    void SetLeftHanded(bool leftHanded) { SetHandiness(!leftHanded); }
    bool IsRightHanded() const { return m_isRightHanded; }
    Side SideOf(bool primary) const { return primary == m_isRightHanded ? Side::Right : Side::Left; }
    Ref<CWVR_Controller_Base> GetController(bool primary) const;
    Ref<CWVR_Hand> GetHand(bool primary) const { return Choose(primary, m_LeftHand, m_RightHand); }
    Ref<Object> GetHandModel(bool primary) const { return Choose(primary, m_LeftHandModel, m_RightHandModel); }
    Ref<Object> GetTracker(bool primary) const { return Choose(primary, m_LeftTracker, m_RightTracker); }
    Ref<Object> GetHandRoot(bool primary) const { return Choose(primary, LeftRoot, RightRoot); }
    void SetHandVisible(bool primary, bool visible);

    // Each applies its stored preference.
    void UpdateHandVisibility();
    void UpdateAALevel();

    static constexpr std::string_view MaskFilterKey = "MaskFilterIndex";
    /// Stores 1 when nothing is stored yet.
    static int MaskFilterIndex();
    void ChangeMaskFilter(int index);
    /// Has every worn item fetch the player's own textures, once the player is known.
    void DownloadOnlineTextureOverrides();

    /// Fails for a key that is taken, and keeps the first.
    static Result<void> RegisterComponent(std::string_view accessKey, Component& component);
    static Component* GetRegisteredComponent(std::string_view name);

    /// Wraps the head in a sphere that says either that a level is loading or that the player is out of bounds.
    void SetCameraSphereEnabled(bool enabled, bool isOutofBounds);
    /// A term, or any other text.
    void SetCameraOverlayStatusText(std::string_view text);
    /// The card that says whose room the player is going to.
    void ShowPlayerRoomProfile(std::string_view name, std::string_view roomName, std::string_view profile_pic);
    void HidePlayerRoomProfile();
    /// The phone out on a page that tells the player what happened, with a buzz and a chime.
    void ShowPhoneNotice(std::string_view page);

private:
    Mode m_mode = Mode::SPRAYING;
    template <class T>
    const T& Choose(bool primary, const T& left, const T& right) const {
        return SideOf(primary) == Side::Right ? right : left;
    }

    void OnStart() override { Run(StartUp()); }
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override { SetSleeping(paused); }
    void OnDestroy() override;

    Routine StartUp();
    Routine DownloadOwnTextures();
    void ListenToTheMachine();
    void FindHeadAndHands();
    void SetPaintTools(Mode mode);
    void SceneChangedEvent(const std::string& sceneName) { Run(Arrive(sceneName)); }
    Routine Arrive(std::string sceneName);
    Routine ShowRoomOwnerPicture(std::string address);
    void OnInternetLost();
    void ShowNoNetwork() { ShowPhoneNotice("NoInternet"); }
    Routine RemindOfNoNetwork();
    void OnFocusLost();
    void OnFocusAcquired();
    void SetSleeping(bool sleeping);
    void WatchControllers();
    void FollowTrackers();
    void BeginCrouch();
    void EndCrouch();

    static inline std::map<std::string, Ref<Component>, std::less<>> m_RegisteredComponents;

    Ref<Object> m_LeftTracker;
    Ref<Object> m_RightTracker;
    bool isPlayerLocked = false;
    bool m_isRightHanded = true;
    int ConnectedControllers = 0;
    bool networkWasDisconnected = false;  ///< Playing with others when the internet went; the next level says so.
    bool wasRadioPlaying = false;         ///< The headset's focus went while the radio played.
    Vec3 m_preCrouchPosition;
};

}  // namespace cw
