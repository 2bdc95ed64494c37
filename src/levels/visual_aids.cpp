/*
 * Three separate helpers: one fades a highlight by the camera's distance, one lays a line between
 * two objects, and one puts vertex colours on a mesh. The fade runs every frame, and the line does
 * so only on request. The colours are written to a copy that is made from the shared mesh and
 * handed to the renderer, so the shared mesh keeps its own.
 */
#include "levels/visual_aids.h"

#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_info.h"

namespace cw {
namespace {

const PropertyId HighLightStrength("_HighLight_Strength");

}  // namespace

void DistanceFade::Describe(TypeInfo<DistanceFade>& type) {
    type.Field("_RadiusClose", &DistanceFade::_RadiusClose)
        .Field("_RadiusFar", &DistanceFade::_RadiusFar)
        .Field("_DefaultStrength", &DistanceFade::_DefaultStrength);
}

// The material's strength replaces the described one. It is read before the first fade, since
// OnUpdate writes to the same property and would leave a weakened value there.
void DistanceFade::OnStart() {
    if (MeshRenderer* renderer = Owner().Get<MeshRenderer>()) {
        _DefaultStrength = renderer->OwnMaterial().GetFloat(HighLightStrength);
    }
}

void DistanceFade::OnUpdate() {
    MeshRenderer* renderer = Owner().Get<MeshRenderer>();
    const Camera* camera = Camera::Main();
    if (!renderer || !camera) return;
    const Vec3 apart = Owner().Position() - camera->Owner().Position();
    // The distance stays squared, so both radii are squares too. With 1 and 9, an object 2 units
    // away gives 4, and (4 - 1) / (9 - 1) is 0.375 of the full strength.
    _DistanceFrom = glm::dot(apart, apart);
    const bool close = _DistanceFrom < _RadiusClose;
    // The two are equal just when the renderer is in the wrong state, so it is switched only on
    // crossing the near radius.
    if (renderer->IsEnabled() == close) renderer->SetEnabled(!close);
    if (close) return;
    // Radii that are equal or reversed give full strength, which avoids dividing by zero or by a
    // negative span.
    const float share = _RadiusFar > _RadiusClose ? (_DistanceFrom - _RadiusClose) / (_RadiusFar - _RadiusClose) : 1;
    renderer->OwnMaterial().SetFloat(HighLightStrength, _DefaultStrength * Clamp01(share));
}

void LineRendererHelper::Describe(TypeInfo<LineRendererHelper>& type) {
    type.Field("StartPoint", &LineRendererHelper::StartPoint)
        .Field("EndPoint", &LineRendererHelper::EndPoint)
        .Field("UpdateEachFrame", &LineRendererHelper::UpdateEachFrame);
}

void LineRendererHelper::OnStart() {
    m_Linerenderer = Owner().Get<LineRenderer>();
    Place();
}

void LineRendererHelper::OnUpdate() {
    if (UpdateEachFrame) Place();
}

// Sets the first two points only. If an end is missing, the line stays where it last was.
void LineRendererHelper::Place() {
    if (!m_Linerenderer || !StartPoint || !EndPoint) return;
    m_Linerenderer->SetPoint(0, StartPoint->Position());
    m_Linerenderer->SetPoint(1, EndPoint->Position());
}

void PaintingData::Describe(TypeInfo<PaintingData>& type) {
    type.Field("colors", &PaintingData::_colors);
}

void PaintingData::SetColors(std::vector<Color> colors) {
    // Worked out before the move, as it compares with the old colours. 100 after 100 gives true,
    // and so does none after 100; 80 after 100 gives false, as do the first colours ever set.
    enforcedColorChannels = !_colors.empty() && (colors.empty() || colors.size() == _colors.size());
    _colors = std::move(colors);
    Apply(true);
}

// Every mesh here has colours of its own, which the copy keeps where none are given. It keeps its memory too, since a
// mesh is drawn from what it holds.
Asset<Mesh> PaintingData::Apply(bool /*markNoLongerReadable*/) {
    MeshRenderer* renderer = Owner().Get<MeshRenderer>();
    if (!renderer) return nullptr;
    // Taken once, before SetMesh below: afterwards the renderer holds the copy, and the original
    // colours could not be read from it.
    if (!m_sharedMesh) m_sharedMesh = renderer->GetMesh();
    if (!m_sharedMesh) return nullptr;
    const MeshData& shared = m_sharedMesh->Data();
    if (!meshStream || meshStream->Data().vertices.size() != shared.vertices.size()) {
        meshStream = std::make_shared<Mesh>(shared);
    }
    MeshData& colored = meshStream->Edit();
    for (size_t i = 0; i < colored.vertices.size(); ++i) {
        // All or nothing: 300 colours for 301 vertices are not used at all. The shared colours are
        // then written back, because the copy may still hold an earlier set.
        colored.vertices[i].color =
            _colors.size() == colored.vertices.size() ? _colors[i].Rgba() : shared.vertices[i].color;
    }
    renderer->SetMesh(meshStream);
    return meshStream;
}

REGISTER_COMPONENT(DistanceFade);
REGISTER_COMPONENT(LineRendererHelper);
REGISTER_COMPONENT(PaintingData);

}  // namespace cw
