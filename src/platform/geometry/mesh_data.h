#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace cw {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec4 tangent{1, 0, 0, 1};  ///< Along u; v runs along cross(normal, tangent) * w.
    Vec2 uv;                   ///< In metres for tiling surfaces, so that a material has one size on every shape.
    Vec2 uv2;                  ///< From 0 to 1 over the surface without overlap: where paint goes.
    Vec4 color{1};             ///< An sRGB tint; alpha is how open the point is to ambient light.
};

/// A run of triangles that share a material.
struct MeshPart {
    std::string material;  ///< The asset to draw it with unless the renderer names another; may be empty.
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// Triangles whose corners run clockwise when seen from outside: cross(b - a, c - a) points outwards.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<MeshPart> parts;
};

}  // namespace cw
