#pragma once

// What a level's objects carry to be touched, grabbed and used.

#include "platform/scene/component.h"

namespace cw {

class Clutcher_GripPoint;
class Clutcher_Highlighter;

/// Something that a grip point can touch, by a collider on its object or on a child of it.
class Clutcher_Object : public Component {
public:
    std::string highlightEffect = "Clutcher_TintEffect";  ///< A class's name; empty for none.

    static void Describe(TypeInfo<Clutcher_Object>& type);

protected:
    void OnWake() override;

private:
    void OnDisable() override;

    Ref<Clutcher_Highlighter> highlighter;
};

/// Hears of the index trigger while it is touched or held.
class Clutcher_Interactable : public Clutcher_Object {};

/// Can be picked up. Its object needs a `RigidBody`.
class Clutcher_Grabbable : public Clutcher_Object {
public:
    enum class RotationMode {
        Disabled,                 ///< It dangles.
        ApplyGrip,                ///< It turns with the hand.
        ApplyGripAndOrientation,  ///< It also turns to `localOrientation` in the hand.
    };

    /// The point that is pulled into the hand; when not enabled, the point where it was grabbed.
    struct Position {
        bool enabled = false;
        Vec3 localPosition{0};

        static void Describe(TypeInfo<Position>& type);
    };

    struct Rotation {
        RotationMode mode = RotationMode::ApplyGrip;
        Vec3 localOrientation{0};

        static void Describe(TypeInfo<Rotation>& type);
    };

    bool isTeleportable = true;
    bool SleepOnStart = true;
    Position anchor;
    Rotation rotation;

    static void Describe(TypeInfo<Clutcher_Grabbable>& type);

    Vec3 RotatedAnchor() const { return Owner().Rotation() * anchor.localPosition; }
    void GrabFrom(Vec3 jointLocation);
    Vec3 WorldAnchorPosition() const { return Owner().WorldPose() * grabCentre; }
    bool ApplyGripRotation() const { return rotation.mode != RotationMode::Disabled; }
    bool SnapToOrientation() const { return rotation.mode == RotationMode::ApplyGripAndOrientation; }
    const std::vector<Ref<Clutcher_GripPoint>>& AttachedGripPoints() const { return attachedGripPoints; }

private:
    void OnWake() override;
    void ClutcherGrabStart(Clutcher_GripPoint* gripPoint);
    void ClutcherGrabStop(Clutcher_GripPoint* gripPoint);

    Vec3 grabCentre{0};
    std::vector<Ref<Clutcher_GripPoint>> attachedGripPoints;
};

/// Lets a scene hang an action on one of the grip points' messages.
class Clutcher_EventBridge : public Component {
public:
    enum class ClutcherEvent {
        InteractionStart,
        InteractionStop,
        GrabStart,
        GrabStop,
        HighlightStart,
        HighlightStop,
        TouchStart,
        TouchStop,
    };

    ClutcherEvent clutcherEvent = ClutcherEvent::InteractionStart;
    Event<> attachedFunction;

    static void Describe(TypeInfo<Clutcher_EventBridge>& type);

private:
    template <ClutcherEvent Heard>
    void Hear() {
        if (clutcherEvent == Heard) attachedFunction.Raise();
    }
};

}  // namespace cw
