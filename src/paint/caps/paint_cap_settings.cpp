/*
 * Turns a cap's ranges and one spray segment into the values of the brush material. Init supplies
 * the material and texture size and has to run before ApplyToSprite; UpdateLimits caches the spans
 * between range ends, so it has to run again when an end changes. ApplyToSprite reduces the
 * segment's distances to a farness from 0 to 1, blends the ranges by it, and leaves stray dots and
 * slit angles to two helpers that write to the same material.
 */
#include "paint/caps/paint_cap_settings.h"

#include "platform/render/material.h"
#include "platform/scene/type_info.h"

namespace cw {
namespace {

constexpr float HalfTurn = 3.14159f;
constexpr float FullTurn = 6.2831855f;

struct BrushProperties {
    PropertyId spatStrength = "_SpatStrength";
    PropertyId spatSize = "_SpatSize";
    PropertyId force = "_Force";
    PropertyId raydist = "_raydist";
    PropertyId dotSize = "_dotSize";
    PropertyId dotDist = "_dotDist";
    PropertyId spotTheDot = "_spotTheDot";
    PropertyId splatTex = "_SplatTex";
    PropertyId paintColor = "_PaintColor";
    PropertyId metallic = "_Metallic";
    PropertyId rotator = "_Rotator";
    PropertyId fillerSpin = "_FillerSpin";
    PropertyId leftX = "_leftX";
    PropertyId rightX = "_rightX";
    PropertyId leftDist = "_leftDist";
    PropertyId rightDist = "_rightDist";
    PropertyId first = "_first";
    PropertyId brushScaler = "_brushScaler";
    PropertyId leftCanRotation = "_leftCanRotation";
    PropertyId rightCanRotation = "_rightCanRotation";
    PropertyId innerRadius = "_InnerRadius";
    PropertyId outerRadius = "_OuterRadius";
    PropertyId separation = "_Separation";
};

// Built at the first call rather than at program start, and shared by later calls.
const BrushProperties& Ids() {
    static const BrushProperties ids;
    return ids;
}

}  // namespace

void PaintCapSettings::Describe(TypeInfo<PaintCapSettings>& type) {
    type.Field("Name", &PaintCapSettings::Name)
        .Field("Description", &PaintCapSettings::Description)
        .Field("ForceMinMax", &PaintCapSettings::ForceMinMax)
        .Field("SpaterStrengthMinMax", &PaintCapSettings::SpaterStrengthMinMax)
        .Field("SpaterSizeMinMax", &PaintCapSettings::SpaterSizeMinMax)
        .Field("InnerRadius", &PaintCapSettings::InnerRadius)
        .Field("OuterRadius", &PaintCapSettings::OuterRadius)
        .Field("Separation", &PaintCapSettings::Separation)
        .Field("RotationOffset", &PaintCapSettings::RotationOffset)
        .Field("randomCutoff", &PaintCapSettings::randomCutoff)
        .Field("maxSpatWallDist", &PaintCapSettings::maxSpatWallDist)
        .Field("BrushScaleMinMax", &PaintCapSettings::BrushScaleMinMax)
        .Field("MaxDistance", &PaintCapSettings::MaxDistance)
        .Field("NoiseTexture", &PaintCapSettings::NoiseTexture)
        .Field("dripTrigger", &PaintCapSettings::dripTrigger)
        .Field("dripAccumulatorReset", &PaintCapSettings::dripAccumulatorReset)
        .Field("dripAccumulationDistance", &PaintCapSettings::dripAccumulationDistance);
}
REGISTER_COMPONENT(PaintCapSettings);

void PaintCapSettings::Init(Asset<Material> brushMaterial, int smallTextureSize) {
    m_brush = std::move(brushMaterial);
    UpdateLimits();
    // ApplyToSprite divides by this, so the size has to be above 1.
    smallTextureDivider = smallTextureSize - 1;
}

void PaintCapSettings::UpdateLimits() {
    SpaterStrengthDiff = SpaterStrengthMinMax.y - SpaterStrengthMinMax.x;
    SpaterSizeDiff = SpaterSizeMinMax.y - SpaterSizeMinMax.x;
    // The added 1 makes equal ends neutral: as an exponent it leaves force in proportion to
    // pressure.
    ForceDiff = ForceMinMax.y - ForceMinMax.x + 1;
    BrushScaleDiff = BrushScaleMinMax.y - BrushScaleMinMax.x + 1;
}

float PaintCapSettings::SpreadBetween(float oldDistance, float newDistance) const {
    // Grows geometrically from 1 at the wall to BrushScaleDiff at full reach. The default range of
    // 3 to 8 gives 6, so halfway the spray is about 2.45 times as large.
    return std::pow(BrushScaleDiff, Farness((oldDistance + newDistance) / 2));
}

float PaintCapSettings::ApplyToSprite(float brushScaler, bool first, float theta, float oldDistance, float newDistance,
                                      Vec2 oldUV, Vec2 newUV, float pressure, Vec4 color, float metallic,
                                      float oldCanRot, float newCanRot) const {
    // The mean distance serves the segment as a whole, and leftDist and rightDist keep the ends
    // apart. With a reach of 1.2 m and distances of 0.3 and 0.9, farness is 0.5 and the ends get
    // 0.75 and 0.25.
    const float farness = Farness((oldDistance + newDistance) / 2);
    const float force = std::pow(ForceMinMax.y * pressure, ForceDiff);
    const float spread = SpreadBetween(oldDistance, newDistance);
    // The segment is laid out round the middle, 0.5. With a divider of 512, a segment of 64 texels
    // has a half length of 0.0625 and runs from 0.4375 to 0.5625.
    const float halfLength = glm::distance(newUV, oldUV) * 0.5f / smallTextureDivider;

    const BrushProperties& ids = Ids();
    Material& brush = *m_brush;
    ApplyStrayDot(farness);
    ApplyCanAngles(oldCanRot, newCanRot);
    brush.SetFloat(ids.spatStrength, SpaterStrengthMinMax.x + farness * SpaterStrengthDiff);
    brush.SetFloat(ids.spatSize, SpaterSizeMinMax.x + farness * SpaterSizeDiff);
    brush.SetFloat(ids.force, (1 - farness) * force + ForceMinMax.x);
    brush.SetFloat(ids.raydist, 1 - farness);
    brush.SetVector(ids.paintColor, color);
    brush.SetFloat(ids.metallic, metallic);
    brush.SetFloat(ids.rotator, Chance().Value() * FullTurn);
    brush.SetFloat(ids.fillerSpin, theta);
    brush.SetFloat(ids.leftX, 0.5f - halfLength);
    brush.SetFloat(ids.rightX, 0.5f + halfLength);
    brush.SetFloat(ids.leftDist, 1 - Farness(oldDistance));
    brush.SetFloat(ids.rightDist, 1 - Farness(newDistance));
    brush.SetFloat(ids.first, first);
    brush.SetFloat(ids.brushScaler, brushScaler);
    brush.SetFloat(ids.innerRadius, spread * InnerRadius);
    brush.SetFloat(ids.outerRadius, spread * OuterRadius);
    brush.SetFloat(ids.separation, spread * Separation);
    brush.SetTexture(ids.splatTex, NoiseTexture);

    // Mirrors Reach() in shaders/paint/brush.glsl.
    constexpr float RadiusUnitTexels = 512;
    // An outer radius of 0.02 with no separation, spread 1 and scaler 1 gives 0.06 * 512 + 4,
    // about 34.7 texels.
    return (3 * OuterRadius + Separation) * spread * brushScaler * RadiusUnitTexels + 2 * brushScaler + 2;
}

void PaintCapSettings::ApplyStrayDot(float farness) const {
    constexpr float SmallDot = 0.0003f, LargeDot = 0.0005f, ChanceOfLarge = 0.1f, FarthestDot = 0.5f;
    const bool dotted = Chance().Value() < randomCutoff && farness < maxSpatWallDist;
    // Without a dot the three values are written all the same, since the material would otherwise
    // keep the dot of an earlier segment.
    m_brush->SetFloat(Ids().dotSize, !dotted ? 1 : Chance().Value() < ChanceOfLarge ? LargeDot : SmallDot);
    m_brush->SetFloat(Ids().dotDist, dotted ? Chance().Range(0.0f, FarthestDot) : 1);
    m_brush->SetFloat(Ids().spotTheDot, dotted);
}

// A slit looks the same after half a turn, so the shader is spared sweeping through the jump of an angle that wraps.
void PaintCapSettings::ApplyCanAngles(float oldCanRot, float newCanRot) const {
    constexpr double Wrapped = 2.8;
    // From 3.1 to 0.05 the angle has wrapped, so the old one becomes about -0.04 and the sweep
    // stays short.
    if (std::abs(oldCanRot - newCanRot) > Wrapped) oldCanRot += std::copysign(HalfTurn, newCanRot - oldCanRot);
    // Both angles drop by the same half turn, which keeps the sweep between them. With an offset
    // of 4, angles of 2.4 and 2.5 end up at about 3.26 and 3.36.
    const float excess = std::max(oldCanRot, newCanRot) + RotationOffset >= FullTurn ? HalfTurn : 0;
    m_brush->SetFloat(Ids().leftCanRotation, oldCanRot + RotationOffset - excess);
    m_brush->SetFloat(Ids().rightCanRotation, newCanRot + RotationOffset - excess);
}

}  // namespace cw
