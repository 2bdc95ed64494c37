/*
 * Works out the size and position of a rectangle from its parent's, and finds where a ray meets
 * its plane.
 */
#include "platform/ui/rect.h"

#include "platform/scene/type_info.h"

namespace cw {

REGISTER_COMPONENT(UIRect);

void UIRect::Describe(TypeInfo<UIRect>& type) {
    type.Field("Anchor", &UIRect::Anchor)
        .Field("At", &UIRect::At)
        .Field("Size", &UIRect::Size)
        .Field("Clip", &UIRect::Clip)
        .Field("Opacity", &UIRect::Opacity);
}

Vec2 UIRect::SizeWithin(Vec2 parentSize) const {
    return {Size.x > 0 ? Size.x : parentSize.x + Size.x, Size.y > 0 ? Size.y : parentSize.y + Size.y};
}

Vec2 UIRect::SizeOf(const Object* object) {
    const UIRect* rect = object ? object->GetInParents<UIRect>() : nullptr;
    // Climbs from one rectangle to the next. Above the topmost the size is zero, so that one needs
    // positive sides.
    return rect ? rect->SizeWithin(SizeOf(rect->Owner().Parent())) : Vec2();
}

void UIRect::Place(Vec2 parentSize) {
    // In a parent of 300 x 200, a top left rectangle of 100 x 50 gets the centre (-100, 75).
    const Vec2 center = Direction(Anchor) * (parentSize - SizeWithin(parentSize)) * 0.5f + At;
    if (std::exchange(m_placedAt, center) != center) Owner().SetLocalPosition({center, Owner().LocalPosition().z});
}

std::optional<Vec2> UIRect::PointUnder(const Ray& ray) const {
    const Vec3 normal = Owner().Forward();
    const float distance = glm::dot(Owner().Position() - ray.origin, normal) / glm::dot(ray.direction, normal);
    // A parallel ray divides by zero, and a negative distance lies behind its origin. The point
    // found may lie outside the rectangle.
    if (!std::isfinite(distance) || distance < 0) return std::nullopt;
    return Vec2(Owner().InverseTransformPoint(ray.At(distance)));
}

}  // namespace cw
