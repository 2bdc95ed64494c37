/*
 * Keeps a mesh's vertices and indices in memory and copies them to the graphics card when it is
 * bound. Asking to edit marks the data as unsent and `Bind` sends what is marked, so edits cost
 * nothing until the mesh is drawn. The bounds are likewise worked out on first request and
 * forgotten on an edit.
 */
#include "platform/render/mesh.h"

#include <epoxy/gl.h>

#include "platform/geometry/model.h"
#include "platform/scene/world.h"

namespace cw {
namespace {

struct Attribute {
    int floats;
    size_t offset;
};

// By the locations that shaders/lib/common.glsl gives them.
constexpr Attribute Attributes[] = {{3, offsetof(Vertex, position)}, {3, offsetof(Vertex, normal)},
                                    {4, offsetof(Vertex, tangent)},  {2, offsetof(Vertex, uv)},
                                    {2, offsetof(Vertex, uv2)},      {4, offsetof(Vertex, color)}};

template <class T>
void Upload(GLenum target, GLuint buffer, const std::vector<T>& items, GLenum usage) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), usage);
}

}  // namespace

Result<Asset<Mesh>> Mesh::Load(std::string_view name) {
    const Result<DataNode> file = World::Current().Files().ReadData(fmt::format("models/{}.yaml", name));
    if (!file) return file.GetError();
    return CatchDataErrors([&] { return FromData(*file); });
}

Asset<Mesh> Mesh::FromData(const DataNode& node) {
    return std::make_shared<Mesh>(BuildModel(node, World::Current().Files()));
}

MeshData& Mesh::Edit() {
    m_indicesSent = false;
    EditVertices();
    return m_data;
}

// The marks are set when the reference is handed out, not when it is written to. Ask again for
// each round of changes: writes through a reference kept past `Bind` or `LocalBounds` go
// unnoticed.
std::vector<Vertex>& Mesh::EditVertices() {
    m_bounds.reset();
    m_verticesSent = false;
    return m_data.vertices;
}

const Bounds& Mesh::LocalBounds() const {
    if (!m_bounds) {
        m_bounds.emplace();
        for (const Vertex& vertex : m_data.vertices) m_bounds->Include(vertex.position);
    }
    return *m_bounds;
}

void Mesh::Bind() const {
    const bool isNew = !m_vertexArray;
    if (isNew) {
        m_vertexArray = GlName(GlName::Kind::VertexArray);
        m_vertices = GlName(GlName::Kind::Buffer);
        m_indices = GlName(GlName::Kind::Buffer);
    }
    glBindVertexArray(m_vertexArray);
    // A second upload means that the mesh is being edited, so the driver is told to expect more.
    const GLenum usage = isNew ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    if (!std::exchange(m_verticesSent, true) || isNew) Upload(GL_ARRAY_BUFFER, m_vertices, m_data.vertices, usage);
    // The vertex array remembers its index buffer, so this has to follow `glBindVertexArray`.
    if (!std::exchange(m_indicesSent, true) || isNew) Upload(GL_ELEMENT_ARRAY_BUFFER, m_indices, m_data.indices, usage);
    // Needed once, as the vertex array keeps the layout and later uploads reuse the same buffer.
    // It has to follow the vertex upload, because `glVertexAttribPointer` records the array buffer
    // bound at that moment.
    for (GLuint location = 0; isNew && location < std::size(Attributes); ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, Attributes[location].floats, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(Attributes[location].offset));
    }
}

}  // namespace cw
