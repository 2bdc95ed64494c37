#pragma once

#include "platform/render/mesh_renderer.h"

namespace cw {

/// The opaque parts of static renderers that have everything but their shape in common, as one mesh in world space.
struct StaticBatch {
    /// A run of triangles that lie near each other.
    struct Cluster {
        uint32_t firstIndex;
        uint32_t indexCount;
        Bounds bounds;
    };

    const Material* material = nullptr;  ///< Held by the renderers.
    Layer layer;
    bool castsShadows = true;
    Mesh mesh;
    std::vector<Cluster> clusters;
    float meanArea = 0;  ///< Of a triangle.

    /// Adds the clusters that `view` may see, in few draws.
    void Submit(const View& view, DrawList& list) const;
};

/// A batch is spread over the level and so has no one distance. But details stand in front of walls and on top of the
/// ground, so the batches, and the triangles of each, come in order from fine to coarse.
std::vector<StaticBatch> MergeStaticRenderers(std::span<MeshRenderer* const> renderers);

}  // namespace cw
