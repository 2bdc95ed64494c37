/*
 * Moves the children of an object between recorded positions, or turns them as a ring. A derived
 * class calls CaptureSlots once and then changes rotationIndex. OnUpdate works out each item's
 * target from that index and closes part of the distance every frame, faster for a while after
 * Hurry.
 */
#include "paint/menus/carousel.h"

#include "platform/scene/type_info.h"
#include "player/shared/helpers.h"

namespace cw {

void Carousel::Describe(TypeInfo<Carousel>& type) {
    type.Field("currentPositionType", &Carousel::currentPositionType)
        .Field("lerpObjects", &Carousel::lerpObjects)
        .Field("ObjectSpeedIncrements", &Carousel::ObjectSpeedIncrements)
        .Field("ObjectSpeedDecay", &Carousel::ObjectSpeedDecay)
        .Field("round", &Carousel::round)
        .Field("radius", &Carousel::radius)
        .Field("zRotationOffset", &Carousel::zRotationOffset)
        .Field("swiping", &Carousel::swiping)
        .Field("rotateSpeed", &Carousel::rotateSpeed)
        .Field("snapSpeed", &Carousel::snapSpeed);
}

// Appends, so a second call would double the slots. Items are matched to children by index from
// here on, so the children must keep their number and order.
void Carousel::CaptureSlots() {
    for (const Object* item : Owner().Children()) positionList.push_back(item->LocalPosition());
}

// With 8 slots and rotationIndex 1, item 1 is in slot 0 and item 0 wraps round to slot 7.
int Carousel::SlotOf(int item) const {
    return Helpers::Wrap(item - rotationIndex, SlotCount());
}

void Carousel::ResetMenuItemsPositions() {
    for (int item = 0; item < SlotCount(); ++item) {
        Owner().Children().at(item)->SetLocalPosition(positionList[SlotOf(item)]);
    }
}

void Carousel::OnUpdate() {
    // The clamp comes first, so many quick steps cannot push the speed past 20. One step from rest
    // gives 5 + 3 = 8, which then sinks back towards 5.
    objectBlendSpeed =
        Lerp(std::clamp(objectBlendSpeed, RestingSpeed, TopSpeed), RestingSpeed, DeltaTime() * ObjectSpeedDecay);
    if (round) TurnRing();
    const float blend = lerpObjects ? objectBlendSpeed * DeltaTime() : 1;
    for (int item = 0; item < SlotCount(); ++item) {
        Object& model = *Owner().Children().at(item);
        model.SetLocalPosition(Lerp(model.LocalPosition(), TargetOf(item), blend));
    }
}

void Carousel::TurnRing() {
    const Quat from = Owner().LocalRotation();
    const Vec3 angles = EulerAngles(from);
    Quat to = Euler({angles.x, angles.y, zRotationOffset + 360.0f / SlotCount() * rotationIndex});
    // A quaternion and its negative are the same rotation. Flipping the sign makes the blend take
    // the shorter way round.
    if (glm::dot(from, to) < 0) to = -to;
    const float blend = Clamp01((swiping ? rotateSpeed : snapSpeed) * DeltaTime());
    Owner().SetLocalRotation(glm::normalize(glm::lerp(from, to, blend)));
}

Vec3 Carousel::TargetOf(int item) const {
    static const std::array<Vec3, 6> FlightDirections{
        {{1, 1, 1}, {1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, -1}, {1, 1, -1}}};
    constexpr float OutOfSight = 1000;
    if (currentPositionType == PositionType::center) return {};
    if (currentPositionType == PositionType::explode) {
        return FlightDirections[item % FlightDirections.size()] * OutOfSight;
    }
    // On a ring the targets ignore rotationIndex, because TurnRing already turns the parent by it.
    // Item 0 sits at (0, radius), and item 2 of 8 at (radius, 0).
    if (!round) return positionList[SlotOf(item)];
    const float angle = 2 * Pi * item / SlotCount();
    return Vec3(std::sin(angle), std::cos(angle), 0) * radius;
}

}  // namespace cw
