/*
 * Merges the parts of static renderers that share material, layer and shadow casting into one mesh
 * in world space, and lists for drawing the stretches of it that a view may see.
 * MergeStaticRenderers copies the parts with Append, then Arrange regroups each batch's triangles
 * into clusters that lie close together. The clusters follow one another in the index buffer
 * without gaps, in list order, and Submit relies on that to join them into runs.
 */
#include "platform/render/static_batches.h"

namespace cw {
namespace {

constexpr size_t TrianglesPerCluster = 256;
constexpr float CoarseMetres = 6;
// Fewer unseen triangles than this cost less than the draw call that would skip them.
constexpr uint32_t IndicesWorthSkipping = 3 * 1500;

struct Triangle {
    std::array<uint32_t, 3> corners;
    Bounds bounds;
};

void Append(MeshData& merged, const Draw& part) {
    constexpr uint32_t NotCopied = ~0u;
    const MeshData& source = part.mesh->Data();
    const Mat3 axes(part.matrix);
    // Keeps normals upright under uneven scale: where x is stretched by 2, a normal's x must be
    // halved.
    const Mat3 normalAxes = glm::transpose(glm::inverse(axes));
    const bool mirrored = glm::determinant(axes) < 0;

    // Each vertex in use is copied once per part, however many triangles share it; those the
    // part's indices do not name are left behind.
    std::vector<uint32_t> copies(source.vertices.size(), NotCopied);
    for (const uint32_t index : std::span(source.indices).subspan(part.firstIndex, part.indexCount)) {
        if (copies[index] == NotCopied) {
            copies[index] = static_cast<uint32_t>(merged.vertices.size());
            Vertex& vertex = merged.vertices.emplace_back(source.vertices[index]);
            vertex.position = part.matrix * Vec4(vertex.position, 1);
            vertex.normal = Normalized(normalAxes * vertex.normal);
            vertex.tangent = {Normalized(axes * Vec3(vertex.tangent)), mirrored ? -vertex.tangent.w : vertex.tangent.w};
            // The tint is baked in, so parts of different tints can share a batch.
            vertex.color *= part.tint.Rgba();
        }
        merged.indices.push_back(copies[index]);
    }
    // Mirroring turns triangles inside out. Reversing the whole part makes a b c, d e f into f e
    // d, c b a, which flips each winding back.
    if (mirrored) std::reverse(merged.indices.end() - part.indexCount, merged.indices.end());
}

/// Halves `triangles` across their longest extent until the pieces are small, and appends those to the batch.
void AddClusters(StaticBatch& batch, std::span<Triangle> triangles) {
    if (triangles.empty()) return;
    Bounds bounds;
    for (const Triangle& triangle : triangles) {
        bounds.Include(triangle.bounds.min);
        bounds.Include(triangle.bounds.max);
    }
    // 1000 triangles become four clusters of 250, and 257 become 128 and 129, so neither half is
    // empty.
    if (triangles.size() > TrianglesPerCluster) {
        const Vec3 size = bounds.Size();
        const int axis = size.x >= std::max(size.y, size.z) ? 0 : size.y >= size.z ? 1 : 2;
        const size_t half = triangles.size() / 2;
        std::ranges::nth_element(triangles, triangles.begin() + half, {},
                                 [&](const Triangle& triangle) { return triangle.bounds.min[axis]; });
        AddClusters(batch, triangles.first(half));
        AddClusters(batch, triangles.subspan(half));
        return;
    }
    // Back in the order of their vertices, neighbours share the work done on those.
    std::ranges::sort(triangles, {}, &Triangle::corners);
    std::vector<uint32_t>& indices = batch.mesh.Edit().indices;
    batch.clusters.push_back(
        {static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(triangles.size() * 3), bounds});
    for (const Triangle& triangle : triangles)
        indices.insert(indices.end(), triangle.corners.begin(), triangle.corners.end());
}

void Arrange(StaticBatch& batch) {
    MeshData& mesh = batch.mesh.Edit();
    std::vector<Triangle> triangles(mesh.indices.size() / 3);
    for (size_t i = 0; i < triangles.size(); ++i) {
        std::copy_n(&mesh.indices[i * 3], 3, triangles[i].corners.begin());
        const auto corner = [&](int n) { return mesh.vertices[triangles[i].corners[n]].position; };
        for (int n = 0; n < 3; ++n) triangles[i].bounds.Include(corner(n));
        // The cross product is twice the area: legs of 3 and 4 metres give 12, so 6 goes into the
        // mean.
        batch.meanArea +=
            glm::length(glm::cross(corner(1) - corner(0), corner(2) - corner(0))) / (2 * triangles.size());
    }
    mesh.indices.clear();
    // Large triangles get clusters of their own, as one among small ones would stretch the
    // cluster's bounds and keep it in sight. A box of 3 by 4 by 0 metres has a diagonal of 5 and
    // counts as small.
    const auto coarse = std::ranges::partition(
        triangles, [](const Triangle& triangle) { return glm::length(triangle.bounds.Size()) < CoarseMetres; });
    AddClusters(batch, {triangles.begin(), coarse.begin()});
    AddClusters(batch, coarse);
}

}  // namespace

void StaticBatch::Submit(const View& view, DrawList& list) const {
    // The run points at this batch's mesh, so the batch must stay in place until the list is
    // drawn.
    Draw run{.mesh = &mesh, .material = material, .indexCount = 0};
    Bounds runBounds;
    for (const Cluster& cluster : clusters) {
        if (!view.MaySee(cluster.bounds)) continue;
        // Unseen clusters between seen ones are drawn along when they are few: with full clusters
        // of 768 indices, a gap of five, 3840, is bridged, and one of six, 4608, starts a new run.
        if (run.indexCount == 0 || cluster.firstIndex - run.firstIndex - run.indexCount >= IndicesWorthSkipping) {
            list.Add(run, runBounds);
            run.firstIndex = cluster.firstIndex;
            runBounds = {};
        }
        run.indexCount = cluster.firstIndex + cluster.indexCount - run.firstIndex;
        runBounds.Include(cluster.bounds.min);
        runBounds.Include(cluster.bounds.max);
    }
    list.Add(run, runBounds);
}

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
    for (StaticBatch& batch : batches) Arrange(batch);
    // Needs the areas from Arrange, and must precede any Submit, since sorting moves the batches.
    std::ranges::sort(batches, {}, &StaticBatch::meanArea);
    return batches;
}

}  // namespace cw
