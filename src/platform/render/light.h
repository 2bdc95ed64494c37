#pragma once

#include "platform/scene/component.h"

namespace cw {

/// Where a lamp's light can fall: a sphere of its range, narrowed to its cone.
struct LampReach {
    Vec3 position;
    Vec3 forward{0, 0, 1};
    float range = 0;
    float halfAngle = Pi;  ///< Of the cone, in radians; from π it shines all round.

    /// The cone's edge and the range are taken a little wider, so that rounding in the shader never lights what was
    /// left out.
    static constexpr float EdgeAllowance = 0.02f;

    /// False only where none of its light falls anywhere in `box`, which when empty is taken to be everywhere.
    bool MayReach(const Bounds& box) const;
    /// Whether its cone is narrow enough to bound its light better than its range does.
    bool IsNarrow() const { return halfAngle + EdgeAllowance < NarrowestWide; }
    /// A box outside which none of its light falls: round its range, and round its cone where narrow, cut off where it
    /// reaches its range along its axis.
    Bounds LitBox() const;

private:
    // Towards a half sphere, the cone's width at its range grows without bound.
    static constexpr float NarrowestWide = 1.3f;
};

/// A lamp. On a static object it is baked into the level with soft shadows, at no cost per frame. Otherwise it may
/// move and change, gives highlights and casts no shadow; a view is lit by the few such lamps that are nearest.
class Light : public Component {
public:
    cw::Color Color = cw::Color::White;
    float Intensity = 1;    ///< At 1, a white surface close by is about fully lit.
    float Range = 8;        ///< Metres at which nothing is left.
    float SpotAngle = 360;  ///< The whole cone about its object's z, in degrees.

    static void Describe(TypeInfo<Light>& type);

    /// Linear light.
    Vec3 Radiance() const { return Color.Rgb() * Color.Rgb() * Intensity; }
    /// The cone lets through `cosine * x + y`, held between 0 and 1.
    Vec2 ConeRamp() const;
    LampReach Reach() const;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cw
