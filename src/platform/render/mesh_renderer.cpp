/*
 * Draws one mesh as one draw for each part, with a material worked out on demand. Setting the mesh
 * or the materials empties `m_resolved`, and `SharedMaterials` fills it again. `PartDraw` reads it
 * by index, so it needs `SharedMaterials` called first, as `ForEachPart` does. While enabled, the
 * renderer is listed in the stage's `meshRenderers`, and what changes on a static object marks the
 * merged batches stale.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/stage.h"
#include "platform/scene/type_info.h"

namespace cw {
namespace {

// A name that does not load is logged and replaced by "default"; an empty one goes there without a
// log.
Asset<Material> MaterialNamed(const std::string& name) {
    if (!name.empty()) {
        const Result<Asset<Material>> material = LoadAsset<Material>(name);
        if (material) return *material;
        LogFault("{}", material.Message());
    }
    return *LoadAsset<Material>("default");
}

}  // namespace

void MeshRenderer::Describe(TypeInfo<MeshRenderer>& type) {
    type.Base<Renderer>()
        .Property("Mesh", &MeshRenderer::SetMesh)
        .Property("Material", &MeshRenderer::SetMaterial)
        .Property("Materials", &MeshRenderer::SetMaterials)
        .Property("Tint", &MeshRenderer::SetTint)
        .Field("CastShadows", &MeshRenderer::CastShadows);
}

void MeshRenderer::SetMesh(Asset<Mesh> mesh) {
    m_mesh = std::move(mesh);
    m_resolved.clear();
    NoteChange();
}

const std::vector<Asset<Material>>& MeshRenderer::SharedMaterials() {
    const std::span<const MeshPart> parts = m_mesh ? std::span(m_mesh->Data().parts) : std::span<const MeshPart>();
    const size_t count = std::max<size_t>(parts.size(), 1);
    // A mesh edited in place may have other parts than at the last call. With 3 resolved and 5
    // parts now, only parts 3 and 4 are worked out.
    if (m_resolved.size() > count) m_resolved.resize(count);
    for (size_t part = m_resolved.size(); part < count; ++part) {
        // The part's own choice comes first, then the one for every part, then the model's. A null
        // entry counts as no choice.
        const Asset<Material>& chosen = part < m_chosen.size() && m_chosen[part] ? m_chosen[part] : m_everyPart;
        m_resolved.push_back(chosen ? chosen : MaterialNamed(parts.empty() ? "" : parts[part].material));
    }
    return m_resolved;
}

void MeshRenderer::SetMaterial(Asset<Material> material) {
    m_everyPart = std::move(material);
    // The empty list drops choices made part by part, which would otherwise win.
    SetMaterials({});
}

void MeshRenderer::SetMaterials(std::vector<Asset<Material>> materials) {
    m_chosen = std::move(materials);
    m_resolved.clear();
    m_owned.clear();
    NoteChange();
}

// Throws `std::out_of_range` for a part that the mesh does not have.
Material& MeshRenderer::OwnMaterial(size_t part) {
    const Material& current = *SharedMaterials().at(part);
    if (m_owned.size() <= part) m_owned.resize(part + 1);
    if (m_chosen.size() <= part) m_chosen.resize(part + 1);
    if (!m_owned[part]) {
        // The copy goes into `m_chosen` too, or it would be lost when `m_resolved` is next
        // cleared.
        m_resolved[part] = m_chosen[part] = std::make_shared<Material>(current);
        m_owned[part] = true;
        NoteChange();
    }
    return *m_resolved[part];
}

void MeshRenderer::SetTint(Color tint) {
    if (std::exchange(m_tint, tint) != tint) NoteChange();
}

Bounds MeshRenderer::WorldBounds() {
    return m_mesh ? m_mesh->LocalBounds().Transformed(Owner().WorldMatrix()) : Bounds();
}

void MeshRenderer::Submit(const View&, DrawList& list) {
    ForEachPart([&](const Draw& part) {
        if (!IsMerged(part)) list.Add(part);
    });
}

Draw MeshRenderer::PartDraw(size_t part) const {
    Draw draw{
        .mesh = m_mesh.get(), .material = m_resolved[part].get(), .matrix = Owner().WorldMatrix(), .tint = m_tint};
    const MeshData& data = m_mesh->Data();
    // A mesh without parts is drawn whole, as one draw over all of its indices.
    draw.firstIndex = data.parts.empty() ? 0 : data.parts[part].firstIndex;
    draw.indexCount = data.parts.empty() ? static_cast<uint32_t>(data.indices.size()) : data.parts[part].indexCount;
    return draw;
}

void MeshRenderer::OnEnable() {
    Renderer::OnEnable();
    Service<Stage>().meshRenderers.push_back(this);
    NoteComingOrGoing();
}

void MeshRenderer::OnDisable() {
    Renderer::OnDisable();
    std::erase(Service<Stage>().meshRenderers, this);
    NoteComingOrGoing();
}

void MeshRenderer::NoteChange() {
    // One that is not live needs no mark here, since `OnEnable` makes it when the renderer comes.
    if (IsLive() && Owner().IsStatic()) Service<Stage>().batchesStale = true;
}

void MeshRenderer::NoteComingOrGoing() {
    if (Owner().IsStatic()) Service<Stage>().batchesStale = Service<Stage>().lightingStale = true;
}

REGISTER_COMPONENT(MeshRenderer);

}  // namespace cw
