#pragma once

#include "platform/ui/rect.h"

namespace cw {

/// Arranges the active children that have a `UIRect`, in their order, by setting their anchors and offsets.
class UILayout : public Component {
public:
    Vec2 Spacing{8};
    bool Fit = false;  ///< Its own rectangle grows and shrinks with the children, as the content of a scroll view does.

    static void Describe(TypeInfo<UILayout>& type);

    /// The canvas calls it every frame; call it to read the children's places sooner.
    void Arrange();

protected:
    /// Gives the size that the children take up together.
    virtual Vec2 ArrangeWithin(Vec2 size) = 0;
};

/// One below the other from the top, or side by side around the centre.
class StackLayout : public UILayout {
public:
    bool Horizontal = false;

    static void Describe(TypeInfo<StackLayout>& type);

private:
    Vec2 ArrangeWithin(Vec2 size) override;
};

/// Cells of one height that share the width, row by row from the top left.
class GridLayout : public UILayout {
public:
    int Columns = 3;
    float RowHeight = 100;

    static void Describe(TypeInfo<GridLayout>& type);

private:
    Vec2 ArrangeWithin(Vec2 size) override;
};

}  // namespace cw
