/*
 * Computes the places of child rectangles in two steps. A concrete layout first sets anchors and
 * offsets and reports the space taken; the base class then fits its own rectangle if asked to and
 * moves the children.
 */
#include "platform/ui/layout.h"

#include "platform/scene/type_info.h"

namespace cw {
namespace {

template <class Visit>
void ForEachArranged(const Object& parent, Visit visit) {
    for (Object* child : parent.Children()) {
        if (UIRect* rect = child->IsActive() ? child->Get<UIRect>() : nullptr) visit(*rect);
    }
}

}  // namespace

REGISTER_COMPONENT(StackLayout);
REGISTER_COMPONENT(GridLayout);

void UILayout::Describe(TypeInfo<UILayout>& type) {
    type.Field("Spacing", &UILayout::Spacing).Field("Fit", &UILayout::Fit);
}

void UILayout::Arrange() {
    Vec2 size = UIRect::SizeOf(&Owner());
    const Vec2 taken = ArrangeWithin(size);
    if (UIRect* own = Fit ? Owner().Get<UIRect>() : nullptr) {
        for (int axis : {0, 1}) {
            // An axis reported as 0 or less keeps its size, such as the width of a vertical stack.
            if (taken[axis] > 0) size[axis] = own->Size[axis] = taken[axis];
        }
    }
    // Comes last because the positions depend on the fitted size.
    ForEachArranged(Owner(), [&](UIRect& rect) { rect.Place(size); });
}

void StackLayout::Describe(TypeInfo<StackLayout>& type) {
    type.Base<UILayout>().Field("Horizontal", &StackLayout::Horizontal);
}

Vec2 StackLayout::ArrangeWithin(Vec2 size) {
    float along = 0;
    if (!Horizontal) {
        ForEachArranged(Owner(), [&](UIRect& rect) {
            rect.Anchor = UIAnchor::Top;
            // Children 100 and 50 high with a spacing of 8 get 0 and -108, and 158 is taken.
            rect.At.y = -along;
            along += rect.SizeWithin(size).y + Spacing.y;
        });
        return {0, along - Spacing.y};
    }

    // The total is needed before any child can be placed around the centre. It starts at minus one
    // spacing because there is one gap fewer than children.
    float width = -Spacing.x;
    ForEachArranged(Owner(), [&](UIRect& rect) { width += rect.SizeWithin(size).x + Spacing.x; });
    ForEachArranged(Owner(), [&](UIRect& rect) {
        const float own = rect.SizeWithin(size).x;
        rect.Anchor = UIAnchor::Center;
        // Widths 100 and 50 make 158 in total, so the centres land at -29 and 54.
        rect.At.x = along + (own - width) / 2;
        along += own + Spacing.x;
    });
    return {width, 0};
}

void GridLayout::Describe(TypeInfo<GridLayout>& type) {
    type.Base<UILayout>().Field("Columns", &GridLayout::Columns).Field("RowHeight", &GridLayout::RowHeight);
}

Vec2 GridLayout::ArrangeWithin(Vec2 size) {
    // `Columns` must be at least 1. A width of 316 with 3 columns and a spacing of 8 gives cells
    // of 100.
    const Vec2 cell{(size.x + Spacing.x) / Columns - Spacing.x, RowHeight};
    int index = 0;
    float height = 0;
    ForEachArranged(Owner(), [&](UIRect& rect) {
        rect.Anchor = UIAnchor::TopLeft;
        rect.Size = cell;
        rect.At = Vec2(index % Columns, -(index / Columns)) * (cell + Spacing);
        height = RowHeight - rect.At.y;
        ++index;
    });
    return {0, height};
}

}  // namespace cw
