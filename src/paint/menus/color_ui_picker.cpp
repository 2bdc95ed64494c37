/*
 * Turns a press or drag on a chart image into the colour of the texel under the pointer, and
 * raises ColorChanged with it.
 */
#include "paint/menus/color_ui_picker.h"

#include "platform/render/graphics.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"

namespace cw {

void ColorUIPicker::Describe(TypeInfo<ColorUIPicker>& type) {
    type.Field("ColorPickerCursor", &ColorUIPicker::ColorPickerCursor);
}
REGISTER_COMPONENT(ColorUIPicker);

bool ColorUIPicker::OnPointer(PointerAction action, const PointerEvent& event) {
    if (action != PointerAction::Down && action != PointerAction::BeginDrag && action != PointerAction::Drag) {
        return false;
    }
    if (const std::optional<Vec2> point = Owner().Require<UIRect>().PointUnder(event.ray)) PickAt(*point);
    return true;
}

void ColorUIPicker::PickAt(Vec2 point) {
    const Texture& chart = *Owner().Require<UIImage>().GetTexture();
    // The point is measured from the middle of the rectangle, hence the half: x = 50 on a width of
    // 200 gives 0.75, or texel 384 of 512.
    const Vec2 texel = glm::trunc((point / Owner().Require<UIRect>().ActualSize() + 0.5f) * Vec2(chart.Size()));
    // Written as a negated test so that NaN, from a rectangle of no size, is turned away as well.
    if (!(texel.x >= 0 && texel.y >= 0 && texel.x < chart.Width() && texel.y < chart.Height())) return;

    const Color color = Service<Graphics>().ReadTexel(chart, IVec2(texel));
    // A mostly transparent texel is no colour: the cursor hides and no event is raised.
    const bool picked = color.a > 0.5f;
    ColorPickerCursor->SetActive(picked);
    if (!picked) return;
    ColorChanged.Raise(color);
    ColorPickerCursor->SetLocalPosition({point, 0});
}

}  // namespace cw
