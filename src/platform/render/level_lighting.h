#pragma once

#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace cw {

/// A level's sun, sky and air; the one enabled last counts. Without any, a plain daylight without shadows serves.
/// Shadows, occlusion and reflections are baked from the static objects when the level is first seen.
class LevelLighting : public Component {
public:
    float SunElevation = 45;  ///< Degrees above the horizon.
    float SunHeading = 200;   ///< Degrees from z towards x, to where the sun stands.
    Color SunColor{1, 0.96f, 0.9f};
    float SunIntensity = 0.8f;
    Color SkyAmbient{0.72f, 0.76f, 0.84f};
    Color GroundAmbient{0.5f, 0.47f, 0.44f};
    Color FogColor{0.7f, 0.75f, 0.8f};
    float FogDensity = 0;  ///< Per metre; about half is lost at the inverse of it.
    float Exposure = 1;
    /// The box in which shadows, occlusion and baked lamps exist. The smaller it is, the finer they are.
    Vec3 BoundsMin{-20, -1, -20};
    Vec3 BoundsMax{20, 12, 20};
    Vec3 ProbePosition{0, 1.7f, 0};        ///< From where the reflections are seen.
    LayerMask Scenery = LayerMask::All();  ///< What casts shadows and is reflected.

    static void Describe(TypeInfo<LevelLighting>& type);

    /// Null while there is none.
    static LevelLighting* Current();

    const Asset<Material>& Sky() const { return m_sky; }
    /// Null leaves the cameras' own background colours.
    void SetSky(Asset<Material> sky);
    Vec3 TowardsSun() const { return Euler({-SunElevation, SunHeading, 0}) * Axis::Forward; }

private:
    void OnEnable() override;
    void OnDisable() override;

    Asset<Material> m_sky;
};

}  // namespace cw
