/*
 * Keeps small menu displays in step with the state that they show. The two markers and the list
 * note read that state again in every late update, so nothing has to tell them of a change. The
 * profile card instead waits for a single value and then switches itself off.
 */
#include "player/menus/menu_displays.h"

#include "online/backend/platform_identity.h"
#include "platform/headset/headset.h"
#include "platform/locale/localization.h"
#include "platform/render/texture.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace cw {

REGISTER_COMPONENT(UIToggleImageButton);
REGISTER_COMPONENT(FoveationMarker);
REGISTER_COMPONENT(LanguageMarker);
REGISTER_COMPONENT(EmptyListNote);
REGISTER_COMPONENT(UIMainMenuProfile);

void UIToggleImageButton::Describe(TypeInfo<UIToggleImageButton>& type) {
    type.Field("OffImage", &UIToggleImageButton::OffImage).Field("OnImage", &UIToggleImageButton::OnImage);
}

void FoveationMarker::Describe(TypeInfo<FoveationMarker>& type) {
    type.Field("Level", &FoveationMarker::Level);
}

void FoveationMarker::OnLateUpdate() {
    // Only the image is switched, so the object stays active and this marker goes on updating.
    Owner().Require<UIImage>().SetEnabled(Service<Headset>().GetFoveation() == Level);
}

void LanguageMarker::Describe(TypeInfo<LanguageMarker>& type) {
    type.Field("Code", &LanguageMarker::Code).Field("Mark", &LanguageMarker::Mark);
}

void LanguageMarker::OnLateUpdate() {
    // The codes must match exactly, letter case included.
    Mark->SetActive(Service<Localization>().LanguageCode() == Code);
}

void EmptyListNote::Describe(TypeInfo<EmptyListNote>& type) {
    type.Field("List", &EmptyListNote::List)
        .Field("Kept", &EmptyListNote::Kept)
        .Field("Note", &EmptyListNote::Note)
        .Field("Filled", &EmptyListNote::Filled);
}

void EmptyListNote::OnLateUpdate() {
    // Without a list, Note and Filled keep the state they have.
    if (!List) return;
    const std::vector<Object*> children = List->Children();
    // Hidden children do not count, and the position of the active ones does not matter. With Kept
    // at 1, a heading alone gives 1 and is empty; a heading and one row give 2 and are not.
    const bool empty = std::ranges::count_if(children, [](const Object* child) { return child->IsActive(); }) <= Kept;
    if (Note) Note->SetActive(empty);
    if (Filled) Filled->SetActive(!empty);
}

void UIMainMenuProfile::Describe(TypeInfo<UIMainMenuProfile>& type) {
    type.Field("UsernameText", &UIMainMenuProfile::UsernameText).Field("RatingText", &UIMainMenuProfile::RatingText);
}

// The store answers a while after the first start screen has appeared, and long before a later one.
void UIMainMenuProfile::OnUpdate() {
    // An empty name means that there is no answer yet, so the next update looks again.
    if (CWVR_Platform_Base::Username.empty()) return;
    UsernameText->SetText(CWVR_Platform_Base::Username);
    // The name is written once. While this stays disabled, a later change of Username does not
    // reach the card.
    SetEnabled(false);
}

}  // namespace cw
