#pragma once

#include "platform/scene/component.h"

namespace cw {

class UIRect;

/// A row of a scrolling list that opens to a greater height. Opening one closes the list's others.
class UIToggleHeight : public Component {
public:
    Ref<UIRect> RectTransform;  ///< Its own when left empty.
    bool isToggled = false;
    float StartHeight = 30;
    float ExpandedHeight = 30;

    static void Describe(TypeInfo<UIToggleHeight>& type);

    void Toggle();
    /// Scrolls the list so that `target` is at its top.
    void SnapTo(const UIRect& target);

private:
    void OnStart() override;
};

}  // namespace cw
