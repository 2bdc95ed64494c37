/*
 * Works out where a lamp's light can fall and enters enabled lamps in the stage's list. `Reach`
 * turns a lamp's settings into a `LampReach`, whose tests err towards lit by widening range and
 * angle by an allowance.
 */
#include "platform/render/light.h"

#include "platform/render/stage.h"
#include "platform/scene/type_info.h"

namespace cw {
namespace {

constexpr float EdgeAllowance = LampReach::EdgeAllowance;

float HalfAngle(float spotAngle) {
    return glm::radians(std::max(spotAngle, 1.0f)) / 2;
}

}  // namespace

bool LampReach::MayReach(const Bounds& box) const {
    if (box.IsEmpty()) return true;
    const float allowance = range * EdgeAllowance;
    if (glm::distance(position, glm::clamp(position, box.min, box.max)) >= range + allowance) return false;
    if (halfAngle >= Pi) return true;
    // The box's bounding sphere against the cone: it is lit where some of it lies within the cone's angle.
    const Vec3 toCenter = box.Center() - position;
    const float distance = glm::length(toCenter);
    const float radius = glm::length(box.Size()) / 2 + allowance;
    // From inside the sphere every direction may meet the box. Returning here also keeps the
    // division from zero and the arcsine's argument below 1.
    if (distance <= radius) return true;
    const float offAxis = std::acos(std::clamp(glm::dot(toCenter, forward) / distance, -1.0f, 1.0f));
    // The arcsine is half the angle that the sphere fills: radius 1 at distance 2 takes 30 degrees
    // off the angle to its centre.
    return offAxis - std::asin(radius / distance) < halfAngle + EdgeAllowance;
}

Bounds LampReach::LitBox() const {
    const float reach = range * (1 + EdgeAllowance);
    Bounds box{position - reach, position + reach};
    if (!IsNarrow()) return box;
    const Vec3 disc = position + forward * reach;
    // A disc reaches along each axis by its radius times the sine of the angle between that axis
    // and its normal; facing z, it has no extent in z.
    const Vec3 spread =
        reach * std::tan(halfAngle + EdgeAllowance) * glm::sqrt(glm::max(Vec3(1) - forward * forward, Vec3(0)));
    const Bounds cone{glm::min(position, disc - spread), glm::max(position, disc + spread)};
    return {glm::max(box.min, cone.min), glm::min(box.max, cone.max)};
}

void Light::Describe(TypeInfo<Light>& type) {
    type.Field("Color", &Light::Color)
        .Field("Intensity", &Light::Intensity)
        .Field("Range", &Light::Range)
        .Field("SpotAngle", &Light::SpotAngle);
}

Vec2 Light::ConeRamp() const {
    if (SpotAngle >= 360) return {0, 1};
    constexpr float FullyLitShare = 0.55f;
    const float halfAngle = HalfAngle(SpotAngle);
    const float slope = 1 / (std::cos(halfAngle * FullyLitShare) - std::cos(halfAngle));
    // Scale and offset for the cosine off the axis, giving 0 at the cone's edge and 1 at 0.55 of
    // the half angle. A 90 degree spot gives about 4.97 and -3.52.
    return {slope, -std::cos(halfAngle) * slope};
}

LampReach Light::Reach() const {
    return {.position = Owner().Position(),
            .forward = Owner().Forward(),
            .range = Range,
            .halfAngle = SpotAngle >= 360 ? Pi : HalfAngle(SpotAngle)};
}

void Light::OnEnable() {
    Service<Stage>().lights.push_back(this);
    // Only static lamps make the lighting stale; `|=` keeps a flag that is already raised.
    Service<Stage>().lightingStale |= Owner().IsStatic();
}

void Light::OnDisable() {
    std::erase(Service<Stage>().lights, this);
    Service<Stage>().lightingStale |= Owner().IsStatic();
}

REGISTER_COMPONENT(Light);

}  // namespace cw
