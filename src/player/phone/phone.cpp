/*
 * Opens and closes the phone and serves the buttons on it. Controller input is read each frame and
 * leads to `SetVisible`, which keeps the phone's root object, the holding hand's pose and the lock
 * on the paint menu in step. Whether that lock applies is a stored setting, cached in
 * `m_HidePaintMenuWhenUsingPhone` and read again by `UpdatePlayerPrefs`. The timer, camera, online
 * panel and notification sound work independently of this.
 */
#include "player/phone/phone.h"

#include "artwork/browsers/artwork_menu.h"
#include "multiplayer/crews/multiplayer_phone_menu.h"
#include "paint/menus/paint_menu.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/feedback/haptic_helper.h"
#include "player/hands/attachment.h"
#include "player/hands/hand.h"
#include "player/input/controller.h"
#include "player/menus/ui_button.h"
#include "player/menus/ui_menu.h"
#include "player/rig/player.h"

namespace cw {
namespace {

// Settings are stored under these exact names; after a rename, values already saved would no
// longer be found.
constexpr std::string_view HidePaintMenuKey = "HIDE_PAINTMENU_PHONE";
constexpr std::string_view NotificationSoundKey = "NotificationSoundHSelectorValue";

// Looked up at every use instead of being kept. The result may be null, so callers test it.
CWVR_Hand* HoldingHand() {
    return CWVR_Player::Instance()->GetController(false)->GetHand();
}

void LockPaintMenu(bool locked) {
    if (const Ref<PaintMenu> menu = PaintMenu::Instance()) menu->SetLocked(locked);
}

}  // namespace

REGISTER_COMPONENT(Phone);

void Phone::Describe(TypeInfo<Phone>& type) {
    type.Field("PhoneRoot", &Phone::PhoneRoot)
        .Field("ProjectorTransform", &Phone::ProjectorTransform)
        .Field("LoadArtworkMenu", &Phone::LoadArtworkMenu)
        .Field("TooltipTitle", &Phone::TooltipTitle)
        .Field("Tooltip", &Phone::Tooltip)
        .Field("TimerImage", &Phone::TimerImage)
        .Field("Camera", &Phone::Camera)
        .Field("SelfieCameraTransform", &Phone::SelfieCameraTransform)
        .Field("RearCameraTransform", &Phone::RearCameraTransform)
        .Field("Menu", &Phone::Menu)
        .Field("CleanButton", &Phone::CleanButton)
        .Field("SaveButton", &Phone::SaveButton)
        .Field("LoadButton", &Phone::LoadButton)
        .Field("ProjectorButton", &Phone::ProjectorButton)
        .Field("ReplayButton", &Phone::ReplayButton)
        .Field("OfflinePanelColor", &Phone::OfflinePanelColor)
        .Field("OnlinePanelColor", &Phone::OnlinePanelColor)
        .Field("OnlinePanel", &Phone::OnlinePanel)
        .Field("Audio", &Phone::Audio)
        .Field("Notifications", &Phone::Notifications)
        .Field("NotificationCountText", &Phone::NotificationCountText)
        .Field("MultiplayerPhoneMenu", &Phone::MultiplayerPhoneMenu)
        .Operation("SetVisible", &Phone::SetVisible)
        .Operation("Save", &Phone::Save)
        .Operation("FlipCamera", &Phone::FlipCamera)
        .Operation("PlayNotification", &Phone::PlayNotification)
        .Operation("ResetToDefault", &Phone::ResetToDefault);
}

// The cast gives null when the component registered under this name is not a `Phone`.
Phone* Phone::Registered() {
    return dynamic_cast<Phone*>(CWVR_Player::GetRegisteredComponent("Phone"));
}

void Phone::OnWake() {
    // Hidden directly and not through `SetVisible`, which would raise the event and reach for the
    // player's hand while objects are still waking.
    PhoneRoot->SetActive(false);
    ClearTooltips();
    CWVR_Player::RegisterComponent("Phone", *this).OrThrow();
}

void Phone::OnStart() {
    Owner().Require<CWVR_HandAttacher>().OnAttachedComplete.Add(this, &Phone::SetupController);
    HideTimer();
    SetOnline(false);
    UpdatePlayerPrefs(false);
}

void Phone::OnUpdate() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    // While the second trigger of the left controller is held, all phone input is ignored, as it
    // is under either lock.
    if (isLocked || player->IsPlayerLocked() || player->m_LeftController->TriggerTwoDown()) return;
    if (player->m_LeftController->ButtonMenuPressed()) SetVisible(!PhoneRoot->IsActive());
    const CWVR_Controller_Base& offHand = *player->GetController(false);
    // The menu button toggles, but the stick has fixed directions: down on an open phone leaves it
    // open. It is read after the button, so it wins if both come in one frame.
    if (offHand.ThumbstickDirDownPressed()) SetVisible(true);
    if (offHand.ThumbstickDirUpPressed()) {
        ClearTooltips();
        SetVisible(false);
    }
}

void Phone::SetVisible(bool visible) {
    // Raised before the root changes, and also when the state stays the same, so listeners should
    // go by the argument and not by whether the root is active.
    OnVisibilityChanged.Raise(visible);
    // Hiding always unlocks the paint menu, whatever the setting says.
    LockPaintMenu(visible && m_HidePaintMenuWhenUsingPhone);
    if (CWVR_Hand* hand = HoldingHand()) hand->SetPose(visible ? "Phone" : "Idle");
    // The pulse is for real changes only, so the comparison has to come before the root is
    // switched.
    if (PhoneRoot->IsActive() != visible) HapticHelper::PlayGoodClip(true, false);
    PhoneRoot->SetActive(visible);
}

// Unlocking does not bring back a phone that locking has closed.
void Phone::SetLocked(bool locked) {
    isLocked = locked;
    if (locked) SetVisible(false);
}

// Attaching can finish while the phone is open, and the hand then needs the phone pose without a
// new call to `SetVisible`.
void Phone::SetupController() {
    if (CWVR_Hand* hand = HoldingHand()) PhoneRoot->IsActive() ? hand->SetPose("Phone") : hand->PopPose();
}

void Phone::UpdatePlayerPrefs(bool lockPaintMenu) {
    // With nothing stored, the current value and the paint menu's lock stay as they are.
    if (!Prefs().Has(HidePaintMenuKey)) return;
    m_HidePaintMenuWhenUsingPhone = Prefs().GetInt(HidePaintMenuKey) != 0;
    // Switching the setting off unlocks at once, even when `lockPaintMenu` is false, so a menu
    // locked by the open phone does not stay locked.
    if (!m_HidePaintMenuWhenUsingPhone) return LockPaintMenu(false);
    // The start screen's board changes the setting while the phone is away, and then nothing would unlock the menu.
    if (lockPaintMenu && PhoneRoot->IsActive()) LockPaintMenu(true);
}

// `UIMenu` calls this on a page change too, so that a tooltip does not outlast the page it belongs
// to.
void Phone::ClearTooltips() {
    TooltipTitle->SetText({});
    Tooltip->SetText({});
}

// Without a current wall the press does nothing; a wall that is not dirty leads to a page saying
// so.
void Phone::Save() {
    if (const PaintTexture* wall = PaintableObject::CurrentPaint())
        Menu->SetMenu(wall->IsDirty() ? "Save" : "NothingToSave");
}

void Phone::RefreshArtwork() {
    LoadArtworkMenu->RefreshSavedItems();
}

void Phone::ShowAndPlayTimer() {
    TimerImage->Owner().SetActive(true);
    TimerImage->Owner().Require<Animator>().Play("PhoneTimerAnimation");
}

void Phone::HideTimer() {
    TimerImage->Owner().SetActive(false);
}

// A single camera moves between two mounts. The flag flips first, so it already names the new
// side: false becomes true, and the selfie mount is used.
void Phone::FlipCamera() {
    m_SelfieCameraActive = !m_SelfieCameraActive;
    Camera->Owner().SetWorldPose((m_SelfieCameraActive ? SelfieCameraTransform : RearCameraTransform)->WorldPose());
}

void Phone::SetOnline(bool online) {
    OnlinePanel->SetColor(online ? OnlinePanelColor : OfflinePanelColor);
}

void Phone::PlayNotification() {
    if (Prefs().Has(NotificationSoundKey)) {
        const int index = Prefs().GetInt(NotificationSoundKey);
        // With 3 sounds, 0 to 2 are valid, and -1 or 3 plays nothing. If no choice was ever
        // stored, the clip already on the source plays.
        if (index < 0 || index >= std::ssize(Notifications)) return;
        Audio->Clip = Notifications[index];
    }
    Audio->Play();
}

// Clears all stored settings, not just the two named in this file.
void Phone::ResetToDefault() {
    Prefs().DeleteAll();
}

}  // namespace cw
