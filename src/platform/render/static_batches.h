#pragma once

#include "platform/render/mesh_renderer.h"

namespace cw {

/// The opaque parts of static renderers that have everything but their shape in common, as one mesh in world space.
struct StaticBatch {
    const Material* material = nullptr;  ///< Held by the renderers.
    Layer layer;
    bool castsShadows = true;
    Mesh mesh;
};

std::vector<StaticBatch> MergeStaticRenderers(std::span<MeshRenderer* const> renderers);

}  // namespace cw
