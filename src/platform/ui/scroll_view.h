#pragma once

#include "platform/ui/pointer.h"

namespace cw {

class UIRect;

/// Moves `Content` up and down behind its own clipping rectangle: by dragging where no control is, by dragging in the
/// gutter to the right of the content, or from bound buttons.
class ScrollView : public Component, public PointerHandler {
public:
    Ref<UIRect> Content;  ///< A child anchored at the top; its `At.y` is how far the view has scrolled.
    Ref<UIRect> Thumb;    ///< Optional; a child anchored at the top right that shows the position.

    static void Describe(TypeInfo<ScrollView>& type);

    /// Brings a child of the content to the top, as far as the content's length allows.
    void SnapTo(const UIRect& row);
    /// Down by that share of the view's height.
    void ScrollPages(float pages);
    bool OnPointer(PointerAction action, const PointerEvent& event) override;

private:
    void OnLateUpdate() override;
    float Overflow() const;
    void ScrollTo(float offset);

    float m_grabbedAt = 0;
    bool m_draggingThumb = false;
};

}  // namespace cw
