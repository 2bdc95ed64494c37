#include "platform/render/light.h"

#include "platform/render/stage.h"
#include "platform/scene/type_info.h"

namespace cw {

void Light::Describe(TypeInfo<Light>& type) {
    type.Field("Color", &Light::Color)
        .Field("Intensity", &Light::Intensity)
        .Field("Range", &Light::Range)
        .Field("SpotAngle", &Light::SpotAngle);
}

Vec2 Light::ConeRamp() const {
    if (SpotAngle >= 360) return {0, 1};
    constexpr float FullyLitShare = 0.55f;
    const float halfAngle = glm::radians(std::max(SpotAngle, 1.0f)) / 2;
    const float slope = 1 / (std::cos(halfAngle * FullyLitShare) - std::cos(halfAngle));
    return {slope, -std::cos(halfAngle) * slope};
}

void Light::OnEnable() {
    Service<Stage>().lights.push_back(this);
    Service<Stage>().lightingStale |= Owner().IsStatic();
}

void Light::OnDisable() {
    std::erase(Service<Stage>().lights, this);
    Service<Stage>().lightingStale |= Owner().IsStatic();
}

REGISTER_COMPONENT(Light);

}  // namespace cw
