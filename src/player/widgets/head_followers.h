#pragma once

#include "platform/scene/component.h"

namespace cw {

/// Drifts to a place in front of the player's head, and leaves its rotation alone.
class HoverInfront : public Component {
public:
    float DistanceFromCamera = 1;
    float Speed = 1;  ///< The share of the way that it covers per second.
    Vec3 Offset;      ///< In the world.

    static void Describe(TypeInfo<HoverInfront>& type);

private:
    void OnUpdate() override;
};

/// Drifts to a place in front of the player's head, upright, with its z towards the player.
class RenderInfrontCam : public Component {
public:
    float DistanceFromCamera = 1;
    float Speed = 1;  ///< The share of the way that it covers per second.

    static void Describe(TypeInfo<RenderInfrontCam>& type);

private:
    void OnUpdate() override;
};

}  // namespace cw
