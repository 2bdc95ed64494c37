#pragma once

#include "platform/scene/component.h"

namespace cw {

/// Where a lamp's light can fall: a sphere of its range, narrowed to its cone.
struct LampReach {
    Vec3 position;
    Vec3 forward{0, 0, 1};
    float range = 0;
    float halfAngle = Pi;  ///< Of the cone, in radians; from π it shines all round.

    /// False only where none of its light falls anywhere in `box`, which when empty is taken to be everywhere.
    bool MayReach(const Bounds& box) const;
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
