#include "platform/render/static_batches.h"

namespace cw {
namespace {

void Append(MeshData& merged, const Draw& part) {
    constexpr uint32_t NotCopied = ~0u;
    const MeshData& source = part.mesh->Data();
    const Mat3 axes(part.matrix);
    const Mat3 normalAxes = glm::transpose(glm::inverse(axes));
    const bool mirrored = glm::determinant(axes) < 0;

    std::vector<uint32_t> copies(source.vertices.size(), NotCopied);
    for (const uint32_t index : std::span(source.indices).subspan(part.firstIndex, part.indexCount)) {
        if (copies[index] == NotCopied) {
            copies[index] = static_cast<uint32_t>(merged.vertices.size());
            Vertex& vertex = merged.vertices.emplace_back(source.vertices[index]);
            vertex.position = part.matrix * Vec4(vertex.position, 1);
            vertex.normal = Normalized(normalAxes * vertex.normal);
            vertex.tangent = {Normalized(axes * Vec3(vertex.tangent)), mirrored ? -vertex.tangent.w : vertex.tangent.w};
            vertex.color *= part.tint.Rgba();
        }
        merged.indices.push_back(copies[index]);
    }
    if (mirrored) std::reverse(merged.indices.end() - part.indexCount, merged.indices.end());
}

}  // namespace

std::vector<StaticBatch> MergeStaticRenderers(std::span<MeshRenderer* const> renderers) {
    std::vector<StaticBatch> batches;
    for (MeshRenderer* renderer : renderers) {
        if (!renderer->Owner().IsStatic()) continue;
        const Layer layer = renderer->Owner().GetLayer();
        renderer->ForEachPart([&](const Draw& part) {
            if (!renderer->IsMerged(part)) return;
            auto batch = std::ranges::find_if(batches, [&](const StaticBatch& other) {
                return other.material == part.material && other.layer == layer &&
                       other.castsShadows == renderer->CastShadows;
            });
            if (batch == batches.end()) batch = batches.insert(batch, {part.material, layer, renderer->CastShadows});
            Append(batch->mesh.Edit(), part);
        });
    }
    return batches;
}

}  // namespace cw
