// What the menus show.

#include "app/script/script.h"
#include "platform/locale/unicode.h"
#include "platform/ui/push_button.h"
#include "platform/ui/rect.h"
#include "platform/ui/stored_controls.h"
#include "platform/ui/text.h"
#include "player/menus/ui_menu.h"

namespace cw {
namespace {

Result<void> Page(Script&, Words& words) {
    const std::string name = words.Next();
    std::string shown;
    for (const UIMenuItem* page : FindComponents<UIMenuItem>()) {
        if (page->Name == name) return {};
        shown += ' ' + page->Name;
    }
    return Failure("the pages in sight are:{}", shown);
}

Result<void> Text(Script&, Words& words) {
    const std::string wanted = ToUpper(words.Next());
    const auto texts = words.Take("in") ? words.NextObject().GetAllInChildren<UIText>() : FindComponents<UIText>();
    std::string shown;
    for (const UIText* text : texts) {
        if (ToUpper(text->GetText()).find(wanted) != std::string::npos) return {};
        if (!text->GetText().empty()) shown += fmt::format(" '{}'", text->GetText());
    }
    return Failure("the texts in sight are:{}", shown);
}

// A switch shows on when its knob stands at the on end of its track, not only when its preference says so.
Result<void> On(Script&, Words& words) {
    Object& row = words.NextObject();
    const Switch* control = row.GetInChildren<Switch>();
    if (!control) return Failure("{} holds no switch", row.Name());
    if (!control->IsOn()) return Failure("{} is off", row.Name());
    if (control->Knob->At.x <= 0) return Failure("the knob of {} is not yet on the on side", row.Name());
    return {};
}

// A locked control is one that the laser cannot work, whatever it is made of.
Result<void> Locked(Script&, Words& words) {
    Object& object = words.NextObject();
    const UIControl* control = object.Get<UIControl>();
    if (!control) control = object.GetInChildren<UIControl>();
    if (!control) return Failure("{} holds no control", object.Name());
    return HoldsIf(!control->Interactable, fmt::format("{} answers the laser", object.Name()));
}

const Script::Vocabulary vocabulary{{}, {{"locked", Locked}, {"on", On}, {"page", Page}, {"text", Text}}};

}  // namespace
}  // namespace cw
