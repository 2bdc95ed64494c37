/*
 * Runs a menu button's looks, sounds, haptics and lock, and passes hovers and clicks on to its
 * companions as messages. Pointer events arrive in OnPointer and go to the enter, exit and click
 * handlers, which do nothing while IsLocked is set. SetLocked keeps the colours and the PushButton
 * in step with IsLocked, and ApplyLockRules calls it from the network state whenever the button is
 * enabled. OnStart gathers the label, the icon and its scale, which Animate and UpdateStyle then
 * use.
 */
#include "player/menus/ui_button.h"

#include "multiplayer/network_manager.h"
#include "platform/scene/template.h"
#include "platform/scene/type_info.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/push_button.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "platform/ui/tween.h"
#include "player/feedback/audio_helper.h"
#include "player/feedback/haptic_helper.h"
#include "player/phone/phone.h"
#include "player/rig/player.h"
#include "player/shared/helpers.h"

namespace cw {
namespace {

// Heights in canvas units.
constexpr float HiddenLabelY = -36;
constexpr float ShownLabelY = 5;
constexpr float LockedLabelOpacity = 0.4f;
constexpr float LiftedIconY = 10;

constexpr float LiftedIconScale = 0.9f;
constexpr float GrownIconScale = 1.2f;
constexpr int HoverHapticClip = 0;

// An empty name in the style means no sound.
void PlaySound(const std::string& name) {
    if (!name.empty()) AudioHelper::Play(name);
}

// Tells the haptics which hand to use. Without a player the answer is false, so the right hand is
// taken.
bool IsLeftHanded() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    return player && !player->IsRightHanded();
}

void SlideTo(Component& element, float y, TweenTiming timing) {
    // An element without a rect is left where it is.
    if (UIRect* rect = element.Owner().Get<UIRect>()) TweenAnchoredY(*rect, y, timing);
}

}  // namespace

REGISTER_COMPONENT(UIButtonStyle);
REGISTER_COMPONENT(UIButton);

void UIButtonStyle::Describe(TypeInfo<UIButtonStyle>& type) {
    type.Field("EnterAudio", &UIButtonStyle::EnterAudio)
        .Field("ExitAudio", &UIButtonStyle::ExitAudio)
        .Field("ClickAudio", &UIButtonStyle::ClickAudio)
        .Field("DefaultColor", &UIButtonStyle::DefaultColor)
        .Field("HoverColor", &UIButtonStyle::HoverColor)
        .Field("HoverBorderColor", &UIButtonStyle::HoverBorderColor)
        .Field("PressedColor", &UIButtonStyle::PressedColor)
        .Field("DisabledColor", &UIButtonStyle::DisabledColor);
}

void UIButton::Describe(TypeInfo<UIButton>& type) {
    type.Field("Style", &UIButton::Style)
        .Field("IsLocked", &UIButton::IsLocked)
        .Field("OverrideColors", &UIButton::OverrideColors)
        .Field("PlayAnimation", &UIButton::PlayAnimation)
        .Field("UseHoverBorder", &UIButton::UseHoverBorder)
        .Field("DisableInMultiplayer", &UIButton::DisableInMultiplayer)
        .Field("DisableInLobby", &UIButton::DisableInLobby)
        .Field("DisableIfNotMasterClient", &UIButton::DisableIfNotMasterClient)
        .Field("IconImage", &UIButton::IconImage)
        .Field("m_AnimationType", &UIButton::m_AnimationType)
        .Field("ImageDisabledColor", &UIButton::ImageDisabledColor)
        .Operation("SetLocked", &UIButton::SetLocked)
        .Operation("OnPointerClicked", &UIButton::OnPointerClicked);
}

void UIButton::OnStart() {
    Label = Owner().GetInChildren<UIText>();
    if (!IconImage) IconImage = Owner().GetInChildren<UIImage>();
    for (Object* child : Owner().Children()) {
        // Each direct child with an image replaces IconImage, so the last one wins. The hover
        // border is passed over, since it can hang under this button and would be taken for the
        // icon.
        if (UIImage* image = child != HoverImage ? child->Get<UIImage>() : nullptr) {
            IconImage = image;
            m_ImageScale = child->LocalScale();
        }
    }
    if (SlidesLabel() && Label) SlideTo(*Label, HiddenLabelY, {0.01f});
    // SetLocked returns early when the lock does not change, so a lock that is set from the
    // beginning has to reach the PushButton here.
    if (IsLocked) Owner().Require<PushButton>().Interactable = false;
    if (OverrideColors) UpdateStyle();
}

void UIButton::OnEnable() {
    ApplyLockRules();
    ExitAnim();
    if (!SlidesLabel()) return;
    // Such a button grows from nothing to full size each time it is shown.
    Owner().SetLocalScale(Vec3(0));
    TweenScale(Owner(), Vec3(1), {0.15f});
}

// Later rules win. A button without a rule keeps whatever lock the game gave it: a page shown again must not free
// the buttons that a battle has locked.
void UIButton::ApplyLockRules() {
    if (!DisableInMultiplayer && !DisableIfNotMasterClient && !DisableInLobby) return;
    const Ref<NetworkManager> network = NetworkManager::Instance();
    // Without a network manager the lock stays as it was.
    if (!network) return;
    // In a networked session with both DisableInMultiplayer and DisableIfNotMasterClient, this
    // locks the button and the next rule frees it again for the master client alone. Outside a
    // session this line unlocks it, and only the lobby rule can still lock it.
    SetLocked(network->AlwaysBeNetworking && DisableInMultiplayer);
    if (DisableIfNotMasterClient && network->AlwaysBeNetworking) SetLocked(!network->IsMasterClient());
    if (DisableInLobby && Helpers::GetSceneName() == "Lobby") SetLocked(true);
}

// A button that is hidden under the laser hears of no exit, and would come back with the border on.
void UIButton::OnDisable() {
    StopRoutines();
    // The border moves from button to button, so it is hidden only while it hangs under this one;
    // another button may be using it.
    if (HoverImage && HoverImage->Parent() == &Owner()) HoverImage->SetActive(false);
}

void UIButton::UpdateStyle() {
    UIControl::StateColors& colors = Owner().Require<PushButton>().Colors;
    colors = {Style->DefaultColor, Style->HoverColor, Style->PressedColor, Style->DisabledColor};
    // This has to follow the assignment of the whole palette, which would overwrite it. The
    // disabled colour stays that of the style even when locked.
    if (IsLocked) colors.Normal = colors.Highlighted = colors.Pressed = Color::Black;
    if (IconImage) IconImage->SetColor(IsLocked ? ImageDisabledColor : Color::White);
    // The words fade with the icon, so that a button of words alone reads as locked too.
    if (UIRect* words = Label ? Label->Owner().Get<UIRect>() : nullptr) {
        words->Opacity = IsLocked ? LockedLabelOpacity : 1;
    }
}

void UIButton::SetLocked(bool locked) {
    // IsLocked takes its new value before UpdateStyle, which reads it. A call that changes nothing
    // ends here and leaves the colours alone.
    if (std::exchange(IsLocked, locked) == locked) return;
    UpdateStyle();
    Owner().Require<PushButton>().Interactable = !locked;
}

bool UIButton::OnPointer(PointerAction action, const PointerEvent&) {
    if (action == PointerAction::Enter) OnPointerEnter();
    if (action == PointerAction::Exit) OnPointerExit();
    if (action == PointerAction::Click) ButtonClick();
    // The answer is the same for every action, even while the button is locked.
    return true;
}

void UIButton::OnPointerEnter() {
    if (IsLocked) return;
    Animate(true);
    PlaySound(Style->EnterAudio);
    if (UseHoverBorder) TakeHoverBorder();
    HapticHelper::PlayExtraClips(IsLeftHanded(), HoverHapticClip, false);
    // Sent only past the lock check, so a tooltip beside a locked button gets no message from
    // here.
    Owner().Send("PointerEnter");
}

void UIButton::OnPointerExit() {
    if (IsLocked) return;
    ExitAnim();
    if (HoverImage) HoverImage->SetActive(false);
    if (const auto events = EventSystem::Instance()) events->SetSelected(nullptr);
    PlaySound(Style->ExitAudio);
    Owner().Send("PointerExit");
}

void UIButton::ButtonClick() {
    if (IsLocked) return;
    PlaySound(Style->ClickAudio);
    HapticHelper::PlayGoodClip(IsLeftHanded(), false);
    Owner().Send("OnClicked");
    // The title is emptied after the companions have handled the click. The phone may be absent.
    if (const Ref<Phone> phone = Phone::Instance()) phone->TooltipTitle->SetText({});
}

void UIButton::TakeHoverBorder() {
    // The border is made at the first hover that needs it and reused from then on.
    if (!HoverImage) HoverImage = (*LoadAsset<Template>("ui/ButtonHoverImage"))->Instantiate(&Owner());
    // Keeping the local pose puts the border at the same place relative to each button it moves
    // to.
    HoverImage->SetParent(&Owner(), Keep::LocalPose);
    HoverImage->SetActive(true);
    UIImage& border = HoverImage->Require<UIImage>();
    border.SetColor(Style->HoverBorderColor);
    // The border takes the corner radius of the button's own image, if it has one, so that the two
    // outlines agree.
    if (const UIImage* face = Owner().Get<UIImage>()) border.SetRadius(face->Radius());
}

void UIButton::Animate(bool hovered) {
    if (!PlayAnimation) return;
    if (!SlidesLabel()) {
        // The factor applies to the scale found in OnStart: an icon at 0.5 grows to 0.6 and
        // returns to 0.5.
        if (IconImage) TweenScale(IconImage->Owner(), m_ImageScale * (hovered ? GrownIconScale : 1), {0.2f});
        return;
    }
    // Without a label the icon does not move either.
    if (!Label) return;
    // The label rises from -36 to 5 on entering and sinks back on leaving, with a longer timing of
    // 0.35 against 0.2.
    SlideTo(*Label, hovered ? ShownLabelY : HiddenLabelY, {hovered ? 0.2f : 0.35f, Ease::InOutElastic});
    if (!IconImage) return;
    SlideTo(*IconImage, hovered ? LiftedIconY : 0, {0.2f});
    // Unlike the growing icon above, this one goes to fixed scales: 0.9 while hovered, which goes
    // with its lift to 10, and 1 afterwards.
    TweenScale(IconImage->Owner(), Vec3(hovered ? LiftedIconScale : 1), {0.2f});
}

}  // namespace cw
