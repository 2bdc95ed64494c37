#pragma once

#include "platform/core/data.h"
#include "platform/geometry/mesh_data.h"
#include "platform/render/gl_name.h"
#include "platform/scene/assets.h"

namespace cw {

/// Triangles in memory, which reach the graphics card when they are first drawn. Main thread only.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(MeshData data) : m_data(std::move(data)) {}

    /// "models/NAME.yaml".
    static Result<Asset<Mesh>> Load(std::string_view name);
    /// A model spelled out in place.
    static Asset<Mesh> FromData(const DataNode& node);

    const MeshData& Data() const { return m_data; }
    /// For changing it. Ask again after every draw, and after every call of `LocalBounds`.
    MeshData& Edit();
    /// The same for moving the corners alone, which spares sending the triangles again.
    std::vector<Vertex>& EditVertices();
    const Bounds& LocalBounds() const;

    /// Makes it the source of the next draw.
    void Bind() const;

private:
    MeshData m_data;
    mutable std::optional<Bounds> m_bounds;
    mutable bool m_verticesSent = false, m_indicesSent = false;
    mutable GlName m_vertexArray, m_vertices, m_indices;
};

}  // namespace cw
