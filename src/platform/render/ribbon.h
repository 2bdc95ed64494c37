#pragma once

#include "platform/geometry/mesh_data.h"

namespace cw {

/// Adds a pair of vertices at `center` ± `across`, with v at 0 and 1, and joins it to the pair before it by a quad if
/// asked to. Lines and particles are strips of these.
inline void AddRung(MeshData& mesh, Vec3 center, Vec3 across, float u, Color color, bool joined) {
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (const float v : {0.0f, 1.0f}) {
        mesh.vertices.push_back({.position = center + across * (v * 2 - 1),
                                 .normal = Axis::Up,
                                 .uv = {u, v},
                                 .uv2 = {u, v},
                                 .color = color.Rgba()});
    }
    if (joined) mesh.indices.insert(mesh.indices.end(), {first - 2, first - 1, first + 1, first - 2, first + 1, first});
}

}  // namespace cw
