/*
 * Offers the colour to scenes, also through the setter that raises the revision.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/type_info.h"

namespace cw {

void UIGraphic::Describe(TypeInfo<UIGraphic>& type) {
    type.Field("Color", &UIGraphic::m_color).Operation("SetColor", &UIGraphic::SetColor);
}

}  // namespace cw
