#pragma once

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class Material;
class Texture;

/// One spray cap: what a brush made with it looks like. A range runs from against the wall to the cap's full reach.
/// Radii are in units of 4 m on a surface of true scale; docs/paint.md says how to tune them.
class PaintCapSettings : public Component {
public:
    std::string Name;
    std::string Description;
    Vec2 ForceMinMax;              ///< The flow at the lightest touch, and what a full press builds on.
    Vec2 SpaterStrengthMinMax;     ///< How much of the paint lands as single droplets.
    Vec2 SpaterSizeMinMax;         ///< How much one droplet covers.
    float InnerRadius = 0;         ///< Of the solid core.
    float OuterRadius = 0;         ///< Where the core has thinned out, and only overspray is left.
    float Separation = 0;          ///< Half the length of a chisel's slit; 0 for a round hole.
    float RotationOffset = 0;      ///< Radians, clockwise, of the slit on an upright can.
    float randomCutoff = 2;        ///< The chance of a stray dot with each brush.
    float maxSpatWallDist = 0.3f;  ///< The share of the reach within which there are stray dots.
    Vec2 BrushScaleMinMax{3, 8};   ///< The radii grow to 1 + y - x times their size.
    float MaxDistance = 1.2f;      ///< Metres.
    Asset<Texture> NoiseTexture;   ///< Makes the overspray uneven.
    /// How long does it take before drips start (bigger means longer)
    float dripTrigger = 90;
    /// The build-up that is left when a drip has started.
    float dripAccumulatorReset = 50;
    /// Texels that the spray may move in a frame and still build up.
    float dripAccumulationDistance = 3;

    static void Describe(TypeInfo<PaintCapSettings>& type);

    void Init(Asset<Material> brushMaterial, int smallTextureSize);
    /// After a range has changed.
    void UpdateLimits();
    /// How many times larger the spray is for a segment between these distances than against the wall.
    float SpreadBetween(float oldDistance, float newDistance) const;

    /// Sets the brush material up for one segment, whose ends are in texels and whose angles are in radians. Gives the
    /// texels from the segment within which all of its paint lands.
    float ApplyToSprite(float brushScaler, bool first, float theta, float oldDistance, float newDistance, Vec2 oldUV,
                        Vec2 newUV, float pressure, Vec4 color, float metallic, float oldCanRot, float newCanRot) const;

private:
    /// 0 against the wall, 1 at the full reach.
    float Farness(float distance) const { return Clamp01(distance / MaxDistance); }
    void ApplyStrayDot(float farness) const;
    void ApplyCanAngles(float oldCanRot, float newCanRot) const;

    Asset<Material> m_brush;
    int smallTextureDivider = 0;
    float ForceDiff = 0;
    float SpaterStrengthDiff = 0;
    float SpaterSizeDiff = 0;
    float BrushScaleDiff = 0;
};

}  // namespace cw
