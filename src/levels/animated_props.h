#pragma once

// Props that move by themselves: a sign whose lights run, a smoker's break, the wheels of a sliding door, a sprite
// sheet and something that crosses the sky now and then.

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class Animator;
class Material;
class MeshRenderer;
class TrailRenderer;

/// Lights its renderers one at a time, in turn.
class PigSign_Animator : public Component {
public:
    std::vector<Ref<MeshRenderer>> GlowStateMesh;
    int curState = 0;
    float interval = 0.5f;  ///< Seconds.

    static void Describe(TypeInfo<PigSign_Animator>& type);

    void SwapLight();

private:
    void OnStart() override { Run(Cycle()); }
    Routine Cycle();
};

/// Tells its animator, for one frame every 20 s, that it is time for a break.
class SmokeBreak : public Component {
public:
    Ref<Animator> animator;
    float timeLeft = 0;

    static void Describe(TypeInfo<SmokeBreak>& type);

private:
    void OnStart() override;
    void OnUpdate() override;
};

/// Turns the wheels of a door that slides up and down as far as the door has moved.
class CW_SlidingDoorWheels : public Component {
public:
    std::vector<Ref<Object>> DoorWheels;
    Vec3 prevDoorPosition{0};
    Vec3 moveDelta{0};

    static void Describe(TypeInfo<CW_SlidingDoorWheels>& type);

private:
    void OnStart() override { prevDoorPosition = Owner().LocalPosition(); }
    void OnUpdate() override;
};

/// Steps a material's texture through the cells of a sprite sheet, by its tiling and offset.
class AnimatedTexture : public Component {
public:
    int columns = 2;
    int rows = 2;
    float framesPerSecond = 10;
    Asset<Material> MyMat;
    int framecount = 1;
    int index = 0;

    static void Describe(TypeInfo<AnimatedTexture>& type);

private:
    void OnStart() override;
    Routine Animate();
};

/// Sends its object across the level on a random heading now and then.
class Flyover : public Component {
public:
    Ref<cw::Object> Object;
    float Radius = 100;  ///< Metres.
    float Speed = 1;     ///< Metres per frame.
    bool isMoving = false;
    float DistanceReached = 0;
    Vec2 DelayRange{10, 50};  ///< Seconds.
    Ref<cw::TrailRenderer> TrailRenderer;

    static void Describe(TypeInfo<Flyover>& type);

private:
    void OnStart() override;
    void OnUpdate() override;
    Routine FlyAfterDelay();
};

}  // namespace cw
