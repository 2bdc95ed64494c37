/*
 * Lets a button show a title on the phone, flip a stored preference or raise an event bound in the
 * scene. The handlers are registered as operations by name, which is how the messages that a
 * UIButton sends reach them. UIButtonPlayerPref also subscribes directly to a PushButton on its
 * object, if there is one.
 */
#include "player/menus/button_receivers.h"

#include "platform/locale/localization.h"
#include "platform/locale/unicode.h"
#include "platform/scene/type_info.h"
#include "platform/ui/push_button.h"
#include "platform/ui/text.h"
#include "player/phone/phone.h"

namespace cw {

REGISTER_COMPONENT(UIButtonTooltip);
REGISTER_COMPONENT(UIButtonPlayerPref);
REGISTER_COMPONENT(UIEventSendMessage);

void UIButtonTooltip::Describe(TypeInfo<UIButtonTooltip>& type) {
    type.Field("TooltipTitle", &UIButtonTooltip::TooltipTitle)
        .Field("Tooltip", &UIButtonTooltip::Tooltip)
        .Field("IsLocked", &UIButtonTooltip::IsLocked)
        .Operation("PointerEnter", &UIButtonTooltip::PointerEnter)
        .Operation("PointerExit", &UIButtonTooltip::PointerExit)
        .Operation("SetLocked", &UIButtonTooltip::SetLocked);
}

void UIButtonTooltip::PointerEnter() {
    const Phone* phone = Phone::Registered();
    if (!phone) return;
    // A locked button writes to the other text and leaves the title as it was.
    if (IsLocked) return phone->Tooltip->SetTerm("LOCKED");
    // The title is a term to look up, so it must be translated before it is put in capitals. A
    // change of language shows at the next hover.
    phone->TooltipTitle->SetText(ToUpper(Service<Localization>().Translate(TooltipTitle)));
}

void UIButtonTooltip::PointerExit() {
    if (Phone* phone = Phone::Registered()) phone->ClearTooltips();
}

void UIButtonPlayerPref::Describe(TypeInfo<UIButtonPlayerPref>& type) {
    type.Field("PlayerPref", &UIButtonPlayerPref::PlayerPref)
        .Field("DefaultOn", &UIButtonPlayerPref::DefaultOn)
        .Operation("OnClicked", &UIButtonPlayerPref::OnClicked);
}

void UIButtonPlayerPref::OnStart() {
    // Written only when the key is absent, so that the player's own choice survives the next
    // start.
    if (!Prefs().Has(PlayerPref)) Prefs().SetInt(PlayerPref, DefaultOn);
    if (PushButton* button = Owner().Get<PushButton>()) button->OnClick.Add(this, &UIButtonPlayerPref::OnClicked);
}

void UIButtonPlayerPref::OnClicked() {
    // Anything but 1 turns into 1: a stored 0 becomes 1, and 1 becomes 0.
    Prefs().SetInt(PlayerPref, Prefs().GetInt(PlayerPref) == 1 ? 0 : 1);
}

void UIEventSendMessage::Describe(TypeInfo<UIEventSendMessage>& type) {
    type.Field("invokeMethod", &UIEventSendMessage::invokeMethod)
        .Operation("OnClicked", &UIEventSendMessage::OnClicked);
}

}  // namespace cw
