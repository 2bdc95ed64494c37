/*
 * Scrolls by moving the content's vertical offset, which `ScrollTo` keeps between 0 at the top and
 * the overflow at the end. `Content` must be set, while `Thumb` may be empty.
 */
#include "platform/ui/scroll_view.h"

#include "platform/scene/type_info.h"
#include "platform/ui/layout.h"

namespace cw {

REGISTER_COMPONENT(ScrollView);

void ScrollView::Describe(TypeInfo<ScrollView>& type) {
    type.Field("Content", &ScrollView::Content)
        .Field("Thumb", &ScrollView::Thumb)
        .Operation("ScrollPages", &ScrollView::ScrollPages);
}

float ScrollView::Overflow() const {
    return std::max(0.0f, Content->ActualSize().y - UIRect::SizeOf(&Owner()).y);
}

void ScrollView::ScrollTo(float offset) {
    Content->At.y = std::clamp(offset, 0.0f, Overflow());
}

void ScrollView::SnapTo(const UIRect& row) {
    // Brings the row's position and the content's height up to date before they are read.
    if (UILayout* layout = Content->Owner().Get<UILayout>()) layout->Arrange();
    // The distance from the content's top to the row's: heights of 500 and 50 with the row at 125
    // give 100.
    ScrollTo((Content->ActualSize().y - row.ActualSize().y) / 2 - row.Owner().LocalPosition().y);
}

void ScrollView::ScrollPages(float pages) {
    ScrollTo(Content->At.y + pages * UIRect::SizeOf(&Owner()).y);
}

bool ScrollView::OnPointer(PointerAction action, const PointerEvent& event) {
    if (action != PointerAction::Down && action != PointerAction::Drag) return false;
    const UIRect& view = Owner().Require<UIRect>();
    const std::optional<Vec2> point = view.PointUnder(event.ray);
    if (!point) return true;

    const Vec2 content = Content->ActualSize();
    if (action == PointerAction::Down) {
        m_grabbedAt = point->y - Content->At.y;
        // A press to the right of the content's edge drags the thumb until the next press.
        m_draggingThumb = point->x > Content->Owner().LocalPosition().x + content.x / 2;
    } else if (const float height = view.ActualSize().y; m_draggingThumb) {
        // Centres the view on the pointed share: halfway down a view of 200, content of 500
        // scrolls to 150.
        ScrollTo((0.5f - point->y / height) * content.y - height / 2);
    } else {
        ScrollTo(point->y - m_grabbedAt);
    }
    return true;
}

void ScrollView::OnLateUpdate() {
    // Clamps again, as sizes may have changed.
    ScrollTo(Content->At.y);
    if (!Thumb) return;
    // A view of 200 with an overflow of 300 shows 0.4, so the thumb is 80 high and moves down by
    // up to 120.
    const float height = UIRect::SizeOf(&Owner()).y, shownShare = height / (height + Overflow());
    Thumb->Opacity = Overflow() > 0;
    Thumb->Size.y = height * shownShare;
    Thumb->At.y = -Content->At.y * shownShare;
}

}  // namespace cw
