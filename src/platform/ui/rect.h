#pragma once

#include "platform/scene/component.h"

namespace cw {

/// The point of a rectangle that is laid against the same point of its parent's.
enum class UIAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// From (-1, -1) for the bottom left corner to (1, 1) for the top right one.
inline Vec2 Direction(UIAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return {index % 3 - 1, 1 - index / 3};
}

/// An axis-aligned area of a canvas; without limits by default.
struct UIArea {
    Vec2 min{-1e9f};
    Vec2 max{1e9f};

    static UIArea Around(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }
    bool IsEmpty() const { return min.x >= max.x || min.y >= max.y; }
    bool Contains(Vec2 point) const { return glm::clamp(point, min, max) == point; }
    UIArea Within(const UIArea& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    bool operator==(const UIArea&) const = default;
};

/// The place of an object on a canvas, in canvas units with y up. The object's origin is the rectangle's centre. An
/// object without one is as large as its parent.
class UIRect : public Component {
public:
    UIAnchor Anchor = UIAnchor::Center;
    Vec2 At;            ///< The offset from the anchor.
    Vec2 Size;          ///< A side of 0 or less is added to the parent's: 0 fills it, -20 leaves 20 free.
    bool Clip = false;  ///< Cuts off what lies below it at its edges.
    float Opacity = 1;  ///< Of everything on and below it.

    static void Describe(TypeInfo<UIRect>& type);

    Vec2 SizeWithin(Vec2 parentSize) const;
    /// The size with the parents' taken into account.
    Vec2 ActualSize() const { return SizeOf(&Owner()); }
    /// Moves the object to where anchor and offset put it. One that was moved by hand stays until they change.
    void Place(Vec2 parentSize);
    /// Where the ray meets the rectangle's plane, measured from its centre.
    std::optional<Vec2> PointUnder(const Ray& ray) const;

    static Vec2 SizeOf(const Object* object);

private:
    Vec2 m_placedAt;
};

}  // namespace cw
