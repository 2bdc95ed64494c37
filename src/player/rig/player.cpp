// The rig's start-up, and what the rest of the game asks of it.

#include "player/rig/player.h"

#include "artwork/customise/wearable_textures.h"
#include "artwork/storage/storage.h"
#include "online/backend/platform_identity.h"
#include "paint/can/spray_can.h"
#include "paint/can/spray_can_player_controller.h"
#include "paint/menus/paint_can_menu.h"
#include "paint/menus/paint_menu.h"
#include "paint/paint_manager.h"
#include "platform/render/camera.h"
#include "platform/render/screen_fade.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/grab/grabber.h"
#include "player/hands/attachment.h"
#include "player/hands/hand.h"
#include "player/input/controller.h"
#include "player/phone/phone.h"
#include "player/pointers/laser_pointer_input_module.h"
#include "player/shared/helpers.h"
#include "player/teleport/teleport.h"

namespace cw {
namespace {

constexpr std::string_view LeftHandedKey = "LEFT_HANDED";

/// Only the exact word "true" makes a left-handed player.
bool StoredLeftHanded() {
    return Prefs().GetString(LeftHandedKey) == "true";
}

// A missing tracker is logged and returned as null. FollowTrackers skips a null tracker, so that
// controller just stops following.
Object* FindTracker(std::string_view side, const std::string& name) {
    Object* tracker = FindNamed(name);
    if (!tracker) LogError("No {} tracker found using the name : {}", side, name);
    return tracker;
}

CWVR_Hand* FindHand(std::string_view side, const CWVR_Controller_Base& controller) {
    CWVR_Hand* hand = controller.GetHand();
    if (!hand) LogError("Could not locate {} hand", side);
    return hand;
}

// An unregistered key changes nothing beyond the warning that GetRegisteredComponent logs.
void ShowRegistered(std::string_view key, bool visible) {
    if (Component* component = CWVR_Player::GetRegisteredComponent(key)) component->Owner().SetActive(visible);
}

}  // namespace

// Operations are reached by these strings: "SceneChangedEvent" must match the name that
// GameComponents broadcasts, or the rig no longer hears of a new level.
void CWVR_Player::Describe(TypeInfo<CWVR_Player>& type) {
    type.Field("m_LeftController", &CWVR_Player::m_LeftController)
        .Field("m_RightController", &CWVR_Player::m_RightController)
        .Field("m_LeftHandModel", &CWVR_Player::m_LeftHandModel)
        .Field("m_RightHandModel", &CWVR_Player::m_RightHandModel)
        .Field("LeftRoot", &CWVR_Player::LeftRoot)
        .Field("RightRoot", &CWVR_Player::RightRoot)
        .Field("LeftTrackerName", &CWVR_Player::LeftTrackerName)
        .Field("RightTrackerName", &CWVR_Player::RightTrackerName)
        .Field("CameraSphereLayer", &CWVR_Player::CameraSphereLayer)
        .Field("CameraSphere", &CWVR_Player::CameraSphere)
        .Field("OutOfBoundsUI", &CWVR_Player::OutOfBoundsUI)
        .Field("LoadingUI", &CWVR_Player::LoadingUI)
        .Field("OverlayText", &CWVR_Player::OverlayText)
        .Field("PlayerRoomProfile", &CWVR_Player::PlayerRoomProfile)
        .Field("PlayerProfileName", &CWVR_Player::PlayerProfileName)
        .Field("PlayerRoomName", &CWVR_Player::PlayerRoomName)
        .Field("PlayerRoomProfileImage", &CWVR_Player::PlayerRoomProfileImage)
        .Field("DefaultProfilePic", &CWVR_Player::DefaultProfilePic)
        .Field("OnlineItemTextureOverrides", &CWVR_Player::OnlineItemTextureOverrides)
        .Operation("SetLeftHanded", &CWVR_Player::SetLeftHanded)
        .Operation("SceneChangedEvent", &CWVR_Player::SceneChangedEvent)
        .Operation("SwitchHands", &CWVR_Player::SwitchHands)
        .Operation("SetHandiness", &CWVR_Player::SetHandiness)
        .Operation("SetMode", &CWVR_Player::SetMode)
        .Operation("MoveToSpawnPoint", &CWVR_Player::MoveToSpawnPoint)
        .Operation("ChangeMaskFilter", &CWVR_Player::ChangeMaskFilter);
}

// The order matters. FindHeadAndHands must come before SetCameraSphereEnabled and
// MoveToSpawnPoint, which both use the camera it finds. OnPlayerReady is raised before any of
// this, so its listeners cannot count on the camera, the hands or the grabbers yet.
Routine CWVR_Player::StartUp() {
    OnPlayerReady.Raise();
    ListenToTheMachine();
    HidePlayerRoomProfile();
    FindHeadAndHands();
    SetCameraSphereEnabled(false, false);
    Service<Headset>().SetFoveation(Foveation::Medium);
    UpdateAALevel();
    // Passing the stored choice back writes nothing to the preferences; the call is there to set
    // the flag, update the attachments and tell the listeners.
    SetHandiness(!StoredLeftHanded());
    MoveToSpawnPoint();
    DownloadOnlineTextureOverrides();

    co_await EndOfFrame();
    // Until the first frame has ended both grabbers are null, which is why Arrive tests each of
    // them before use.
    m_LeftGrabber = m_LeftController->Owner().GetInChildren<Clutcher_Grabber>();
    m_RightGrabber = m_RightController->Owner().GetInChildren<Clutcher_Grabber>();
    UpdateHandVisibility();
}

void CWVR_Player::FindHeadAndHands() {
    m_VRCamera = Ref(FindNamed("CenterEyeAnchor"))->Require<Camera>();
    Fade = m_VRCamera->Owner().Require<ScreenFade>();
    // Must be read before the camera sphere is first switched on. SetCameraSphereEnabled replaces
    // the mask with the sphere's layer and relies on this copy to bring the normal view back.
    CameraDefaultLayerMasks = m_VRCamera->CullingMask;
    m_LeftTracker = FindTracker("left", LeftTrackerName);
    m_RightTracker = FindTracker("right", RightTrackerName);
    m_LeftHand = FindHand("left", *m_LeftController);
    m_RightHand = FindHand("right", *m_RightController);
}

// With `lockteleport` false the teleport keeps whatever lock it has, on unlocking as well as on
// locking. The can, the teleport and the laser module may each be absent and are then skipped.
void CWVR_Player::LockPlayer(bool locked, bool lockteleport) {
    isPlayerLocked = locked;
    EventSystemSetEnabled(!locked);
    if (SprayCan* can = SprayCan::Local()) can->SetLocked(locked);
    if (const Ref<CWVR_Teleport> teleport = CWVR_Teleport::Instance(); teleport && lockteleport)
        teleport->SetLocked(locked);
    if (const auto module = LaserPointerInputModule::Instance()) module->ResetThatShiz();
}

void CWVR_Player::EventSystemSetEnabled(bool enabled) {
    if (const auto events = EventSystem::Instance()) events->SetEnabled(enabled);
}

void CWVR_Player::SetPaintTools(Mode mode) {
    // Found before anything is hidden: a search does not see hidden objects.
    const Ref<PaintCanMenu> canMenu = PaintCanMenu::Instance();
    const Ref<PaintMenu> paintMenu = PaintMenu::Instance();
    // The can and its menu show in both painting modes, the paint menu only in SPRAYING, and none
    // of them in JUST_HANDS.
    SprayCanController->Owner().SetActive(mode != Mode::JUST_HANDS);
    canMenu->Owner().SetActive(mode != Mode::JUST_HANDS);
    paintMenu->Owner().SetActive(mode == Mode::SPRAYING);
    if (mode == Mode::SPRAYING) PaintManager::Instance()->LoadPaintGroups();
    // What follows is for the pane mode alone: its own paint group in place of the default ones,
    // and black as the starting colour.
    if (mode != Mode::MOLTEN_PANES) return;
    PaintManager::Instance()->LoadPaintGroups("RarizoZuzoz", false);
    SprayCanController->SprayCan->SetPaintColor(Color::Black, 0);
}

void CWVR_Player::SetMode(Mode mode) {
    m_mode = mode;
    const bool painting = mode != Mode::JUST_HANDS;
    SetPaintTools(mode);
    GetHand(true)->SetPose(painting ? "Spraying" : "Idle");
    // Among the painting modes only the pane mode leaves an off hand that holds the phone up as it is.
    const Ref<Phone> phone = Phone::Instance();
    // Read before ShowRegistered switches the phone's object below, so it tells how the phone
    // stood when the mode changed.
    const bool phoneOut = phone && phone->PhoneRoot && phone->PhoneRoot->IsActive();
    if (mode != Mode::MOLTEN_PANES || !phoneOut) GetHand(false)->SetPose("Idle");
    ShowRegistered("Teleport", painting);
    ShowRegistered("Phone", painting);
}

void CWVR_Player::MoveToSpawnPoint() {
    std::vector<Object*> candidates = FindTagged("SpawnPoint");
    for (size_t i = 0; i < candidates.size(); ++i) LogInfo("Found additional spawn points.. we have a choices!");
    // Added last on purpose: given the rule below, this entry is used only when the level has no
    // tagged point. With two tagged points and this one, count is 3 and the index is 0 or 1.
    if (Object* fallback = FindNamed("PlayerSpawnPoint")) candidates.push_back(fallback);
    if (candidates.empty()) return;

    // The last candidate is taken only when it is the only one.
    const int count = static_cast<int>(candidates.size());
    const int index = Chance().Range(0, count - 1);
    LogInfo("Picking random spawn point : {} from : {}", index, count);
    LogInfo("Found spawn point");

    Service<Headset>().Recenter();
    const Pose spawn = candidates[index]->WorldPose();
    // The player seldom stands at the middle of the tracked space, so the rig is shifted back by
    // the head's horizontal offset, turned with the spawn point. With the head at (0.3, 1.7, -0.2)
    // and an unrotated spawn at (10, 0, 5), the rig goes to (9.7, 0, 5.2) and the head ends up at
    // (10, 1.7, 5). Height is zeroed so that the rig's floor stays level with the spawn point.
    const Vec3 headOverFloor = m_VRCamera->Owner().LocalPosition() * Vec3(1, 0, 1);
    Owner().SetWorldPose({spawn * -headOverFloor, spawn.rotation});
    // A crouch that began elsewhere must not return the rig to the height of that place.
    m_IsCrouching = false;
}

// The preference holds left-handedness and the argument right-handedness, so the two being equal
// means that they disagree and the store needs writing. With nothing stored, a right-handed choice
// writes nothing and a left-handed one writes "true".
void CWVR_Player::SetHandiness(bool rightHanded) {
    // Set before the attachments and events below, because SideOf and all getters that take
    // `primary` read this flag; listeners then get the new sides.
    m_isRightHanded = rightHanded;
    // Whatever changed hands, the settings switch shows it and the next launch starts with it.
    if (StoredLeftHanded() == rightHanded) Prefs().SetString(LeftHandedKey, rightHanded ? "false" : "true");
    CWVR_HandAttacher::UpdateAllAttachments();
    OnHandsSwitchedEvent.Raise(rightHanded);
    Owner().Broadcast("OnSwapHandsEvent");
}

Ref<CWVR_Controller_Base> CWVR_Player::GetController(bool primary) const {
    // Choose goes through SideOf, which compares `primary` with the handedness. For the off hand
    // of a left-handed player, false equals false and gives the right controller.
    return Choose(primary, m_LeftController, m_RightController);
}

void CWVR_Player::SetHandVisible(bool primary, bool visible) {
    // Walks a copy of the child list, so a change to the children during SetActive cannot upset
    // the loop. The hand object itself stays active; only its children are switched.
    for (Object* part : std::vector(GetHand(primary)->Owner().Children())) part->SetActive(visible);
}

void CWVR_Player::UpdateHandVisibility() {
    // With no stored preference the hands stay as they are. Otherwise 0 hides both and any other
    // number shows both.
    if (!Prefs().Has("DISPLAY_HANDS")) return;
    for (const bool primary : {true, false}) SetHandVisible(primary, Prefs().GetInt("DISPLAY_HANDS") != 0);
}

void CWVR_Player::UpdateAALevel() {
    constexpr std::string_view Key = "AntialiasLevelHSelectorValue";
    if (!Prefs().Has(Key)) return;
    const int level = Prefs().GetInt(Key);
    LogInfo("Setting AA level to : {}", level);
    // The stored value is a selector position, not a sample count: 0, 1 and 2 become 1, 2 and 4.
    // Any other value is logged but not applied.
    if (level >= 0 && level <= 2) Service<Graphics>().SetAntiAliasing(1 << level);
}

int CWVR_Player::MaskFilterIndex() {
    if (!Prefs().Has(MaskFilterKey)) Prefs().SetInt(MaskFilterKey, 1);
    return Prefs().GetInt(MaskFilterKey);
}

void CWVR_Player::ChangeMaskFilter(int index) {
    // Stored before the event is raised, so a listener that calls MaskFilterIndex gets the new
    // value.
    Prefs().SetInt(MaskFilterKey, index);
    OnPaintMaskFilterChanged.Raise(index);
}

void CWVR_Player::DownloadOnlineTextureOverrides() {
    Run(DownloadOwnTextures());
}

Routine CWVR_Player::DownloadOwnTextures() {
    // Waits without a time limit, since the textures are looked up by the player's ID. The list is
    // read only after the wait, so items added meanwhile are included, and empty entries are
    // skipped.
    co_await Until([] { return !CWVR_Platform_Base::UniqueID.empty(); });
    for (const Ref<OnlineTextureOverride>& item : OnlineItemTextureOverrides) {
        if (item) item->LoadTextures(CWVR_Platform_Base::UniqueID);
    }
}

Result<void> CWVR_Player::RegisterComponent(std::string_view accessKey, Component& component) {
    // emplace leaves an existing entry alone and reports false, which becomes the failure. The map
    // is static, so components can register before a player exists; OnDestroy empties it.
    if (m_RegisteredComponents.emplace(accessKey, component).second) return {};
    return Failure("a component is registered as '{}' already", accessKey);
}

// Returns null for an unknown key, so callers must test the result.
Component* CWVR_Player::GetRegisteredComponent(std::string_view name) {
    const auto found = m_RegisteredComponents.find(name);
    if (found != m_RegisteredComponents.end()) return found->second;
    LogWarning("Trying to get a registered component that doesnt exist. {}", name);
    return nullptr;
}

// While enabled, the camera draws the sphere's layer and nothing else, which hides the level. The
// two notices are set as opposites on every call, even one that switches the sphere off.
void CWVR_Player::SetCameraSphereEnabled(bool enabled, bool isOutofBounds) {
    CameraSphere->SetActive(enabled);
    m_VRCamera->CullingMask = enabled ? CameraSphereLayer : CameraDefaultLayerMasks;
    OutOfBoundsUI->SetActive(isOutofBounds);
    LoadingUI->SetActive(!isOutofBounds);
}

void CWVR_Player::SetCameraOverlayStatusText(std::string_view text) {
    OverlayText->SetTerm(text);
}

void CWVR_Player::ShowPlayerRoomProfile(std::string_view name, std::string_view roomName,
                                        std::string_view profile_pic) {
    PlayerRoomProfile->SetActive(true);
    if (profile_pic.empty()) {
        PlayerRoomProfileImage->SetTexture(DefaultProfilePic);
    } else {
        // The routine may still be running after this method returns, so it gets its own copy of
        // the address rather than the caller's view. Until the picture arrives the card shows the
        // one it had.
        Run(ShowRoomOwnerPicture(std::string(profile_pic)));
    }
    PlayerProfileName->SetText(name);
    PlayerRoomName->SetTerm(Helpers::GetFormattedSceneName(roomName));
}

Routine CWVR_Player::ShowRoomOwnerPicture(std::string address) {
    const Ref<CWVR_IO> storage = CWVR_IO::Instance();
    if (!storage) co_return;
    // A picture that cannot be had leaves the card as it is.
    if (Asset<Texture> picture = co_await storage->GetOnlineTexture(std::move(address))) {
        PlayerRoomProfileImage->SetTexture(std::move(picture));
    }
}

void CWVR_Player::HidePlayerRoomProfile() {
    // Puts the default back so that the next card does not open with the last owner's picture
    // while its own is loading.
    PlayerRoomProfileImage->SetTexture(DefaultProfilePic);
    PlayerRoomProfile->SetActive(false);
}

REGISTER_COMPONENT(CWVR_Player);

}  // namespace cw
