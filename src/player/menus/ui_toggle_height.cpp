/*
 * Switches a list row between two heights: opening it first closes the open rows of the same list,
 * and each toggle ends by scrolling the list to its row.
 */
#include "player/menus/ui_toggle_height.h"

#include "platform/scene/type_info.h"
#include "platform/ui/rect.h"
#include "platform/ui/scroll_view.h"

namespace cw {

REGISTER_COMPONENT(UIToggleHeight);

void UIToggleHeight::Describe(TypeInfo<UIToggleHeight>& type) {
    type.Field("RectTransform", &UIToggleHeight::RectTransform)
        .Field("isToggled", &UIToggleHeight::isToggled)
        .Field("StartHeight", &UIToggleHeight::StartHeight)
        .Field("ExpandedHeight", &UIToggleHeight::ExpandedHeight)
        .Operation("Toggle", &UIToggleHeight::Toggle);
}

void UIToggleHeight::OnStart() {
    if (!RectTransform) RectTransform = Owner().Require<UIRect>();
}

void UIToggleHeight::Toggle() {
    if (const ScrollView* list = Owner().GetInParents<ScrollView>(); list && !isToggled) {
        // A row closed here is still marked as toggled when its `Toggle` begins, so it skips this
        // block and the calls go no deeper. It also scrolls the list to itself, but the scroll at
        // the end of this call comes later and decides the position.
        for (UIToggleHeight* row : list->Owner().GetAllInChildren<UIToggleHeight>()) {
            if (row->isToggled) row->Toggle();
        }
    }
    isToggled = !isToggled;
    RectTransform->Size.y = isToggled ? ExpandedHeight : StartHeight;
    SnapTo(Owner().Require<UIRect>());
}

void UIToggleHeight::SnapTo(const UIRect& target) {
    ScrollView* list = Owner().GetInParents<ScrollView>();
    list ? list->SnapTo(target) : LogWarning("{} is in no list", DebugName());
}

}  // namespace cw
