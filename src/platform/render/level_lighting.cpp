/*
 * Keeps the stage's list of enabled level lightings in step and flags what has to be made again.
 * Enabling appends and disabling removes, both marking the lighting stale, while a new sky marks
 * only the reflections. The other settings are plain fields, so writing to them raises no flag.
 */
#include "platform/render/level_lighting.h"

#include "platform/render/stage.h"
#include "platform/scene/type_info.h"

namespace cw {

void LevelLighting::Describe(TypeInfo<LevelLighting>& type) {
    type.Field("SunElevation", &LevelLighting::SunElevation)
        .Field("SunHeading", &LevelLighting::SunHeading)
        .Field("SunColor", &LevelLighting::SunColor)
        .Field("SunIntensity", &LevelLighting::SunIntensity)
        .Field("SkyAmbient", &LevelLighting::SkyAmbient)
        .Field("GroundAmbient", &LevelLighting::GroundAmbient)
        .Field("FogColor", &LevelLighting::FogColor)
        .Field("FogDensity", &LevelLighting::FogDensity)
        .Field("Exposure", &LevelLighting::Exposure)
        .Field("BoundsMin", &LevelLighting::BoundsMin)
        .Field("BoundsMax", &LevelLighting::BoundsMax)
        .Field("ProbePosition", &LevelLighting::ProbePosition)
        .Field("Scenery", &LevelLighting::Scenery)
        .Property("Sky", &LevelLighting::SetSky);
}

LevelLighting* LevelLighting::Current() {
    const std::vector<LevelLighting*>& all = Service<Stage>().lightings;
    // The list is in order of enabling, so when the last one is disabled the one enabled before it
    // counts again.
    return all.empty() ? nullptr : all.back();
}

void LevelLighting::SetSky(Asset<Material> sky) {
    m_sky = std::move(sky);
    Service<Stage>().reflectionsStale = true;
}

void LevelLighting::OnEnable() {
    Service<Stage>().lightings.push_back(this);
    Service<Stage>().lightingStale = true;
}

void LevelLighting::OnDisable() {
    std::erase(Service<Stage>().lightings, this);
    Service<Stage>().lightingStale = true;
}

REGISTER_COMPONENT(LevelLighting);

}  // namespace cw
