#pragma once

#include <span>

#include "platform/geometry/mesh_data.h"

namespace cw {

struct BakedLamp {
    Pose pose;
    Vec3 radiance;
    float range;
    Vec2 coneRamp;
};

/// The light that never changes, on a grid over a level. A surface looks it up one cell in front of itself, so it
/// serves moving things as well as the static ones that it was baked from.
struct LightVolume {
    /// The radiance that the brightest value stands for; shaders/lib/surface.glsl has the same.
    static constexpr float BrightestLight = 4;

    Vec3 origin{0};
    float cellSize = 1;
    glm::ivec3 size{1};
    /// With x running fastest. RGB: the square root of lamp light; A: openness to ambient light. The outermost cells
    /// are unlit and open, as is everything beyond them.
    std::vector<glm::u8vec4> cells{{0, 0, 0, 255}};

    /// `occluders` are in world space. It takes about as long whatever the size of `bounds`.
    static LightVolume Bake(const Bounds& bounds, std::span<const MeshData* const> occluders,
                            std::span<const BakedLamp> lamps);
};

}  // namespace cw
