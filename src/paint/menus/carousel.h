#pragma once

#include "platform/scene/component.h"

namespace cw {

/// Slides its children from slot to slot as it is stepped. The slots are where the scene puts the children.
class Carousel : public Component {
public:
    enum class PositionType { normal, center, explode };

    PositionType currentPositionType = PositionType::normal;
    bool lerpObjects = true;          ///< Otherwise the items jump.
    float ObjectSpeedIncrements = 3;  ///< Each step hurries the slide by this much.
    float ObjectSpeedDecay = 3;

    // As a ring, the items stay on a circle about z and the whole carousel turns.
    bool round = false;
    float radius = 1;
    float zRotationOffset = 180;
    bool swiping = false;  ///< Turns at `rotateSpeed` and not at `snapSpeed`.
    float rotateSpeed = 1;
    float snapSpeed = 1;

    static void Describe(TypeInfo<Carousel>& type);

    int RotationIndex() const { return rotationIndex; }
    /// Puts every item on its slot at once.
    void ResetMenuItemsPositions();

protected:
    void CaptureSlots();
    int SlotCount() const { return static_cast<int>(positionList.size()); }
    int SlotOf(int item) const;
    void Hurry() { objectBlendSpeed += ObjectSpeedIncrements; }
    void OnUpdate() override;

    int rotationIndex = 0;

private:
    static constexpr float RestingSpeed = 5;
    static constexpr float TopSpeed = 20;

    Vec3 TargetOf(int item) const;
    void TurnRing();

    std::vector<Vec3> positionList;
    float objectBlendSpeed = RestingSpeed;
};

}  // namespace cw
