/*
 * Turns the tree below a canvas into a flat list of items in painting order, and that list into a
 * mesh. Refresh lays out at most once per frame and compares the result with the previous list;
 * WorldBounds rebuilds the mesh if something differed, and Submit hands out the batches of that
 * rebuild. Raycast reads the same list from the back. CanvasUpkeep refreshes whatever was not
 * drawn, so the list is current for pointers as well.
 */
#include "platform/ui/canvas.h"

#include "platform/scene/type_info.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"

namespace cw {
namespace {

/// Lays out the canvases that no camera has drawn, which pointers must find all the same.
class CanvasUpkeep : public System {
    void OnEndFrame() override {
        for (Canvas* canvas : Canvas::Shown()) canvas->Refresh();
    }
};

bool IsRefusedByFilter(const Object& object, Vec3 point) {
    const RaycastFilter* filter = object.GetInParents<RaycastFilter>();
    return filter && !filter->IsRaycastLocationValid(point);
}

}  // namespace

REGISTER_COMPONENT(Canvas);

void Canvas::Describe(TypeInfo<Canvas>& type) {
    type.Base<Renderer>().Field("Interactive", &Canvas::Interactive);
}

bool Canvas::Item::operator==(const Item& other) const {
    return graphic.Get() == other.graphic.Get() && revision == other.revision && placement == other.placement;
}

void Canvas::OnEnable() {
    Renderer::OnEnable();
    Service<CanvasUpkeep>();
    s_shown.push_back(this);
}

void Canvas::OnDisable() {
    Renderer::OnDisable();
    std::erase(s_shown, this);
}

void Canvas::Refresh() {
    // The first call in a frame finds an older number, or none at all, and goes on; later calls
    // find the current one and return.
    if (std::exchange(m_refreshedInFrame, FrameNumber()) == FrameNumber()) return;
    m_items.swap(m_previousItems);
    m_items.clear();
    Visit(Owner(), {.size = UIRect::SizeOf(Owner().Parent())});
    // Adds to the flag instead of setting it, because a change from an earlier frame may still
    // wait for its rebuild.
    m_meshIsStale |= m_items != m_previousItems;
}

// The placement is passed by value, so what one child does to it does not reach its siblings.
void Canvas::Visit(Object& object, CanvasPlacement placement) {
    if (UILayout* layout = object.Get<UILayout>()) layout->Arrange();
    UIRect* rect = object.Get<UIRect>();
    // The canvas's own pose and scale stay out of the items, since Submit applies them through the
    // world matrix.
    if (&object != &Owner()) {
        if (rect) rect->Place(placement.size);
        placement.toCanvas *= object.LocalPose().Matrix(object.LocalScale());
    }
    if (rect) {
        placement.size = rect->SizeWithin(placement.size);
        placement.opacity *= rect->Opacity;
    }
    // Drops the whole subtree. A scale of zero would also leave toCanvas without an inverse, which
    // Raycast and the painter need.
    if (placement.opacity <= 0 || object.LocalScale().x == 0 || object.LocalScale().y == 0) return;

    for (const auto& component : object.Components()) {
        auto* graphic = component->IsLive() ? dynamic_cast<UIGraphic*>(component.get()) : nullptr;
        if (graphic) m_items.push_back({graphic, graphic->Revision(), placement});
    }
    // Comes after the object's own graphics are listed, so it clips only its children. A 100 by 40
    // rect at the centre clips to (-50, -20) to (50, 20); a rotated one clips to the upright box
    // around it.
    if (rect && rect->Clip) {
        const Vec3 half(placement.size / 2.0f, 0);
        const Bounds own = Bounds{-half, half}.Transformed(placement.toCanvas);
        placement.clip = placement.clip.Within({own.min, own.max});
    }
    for (Object* child : object.Children()) {
        // A nested canvas lays out its own tree.
        if (child->IsActive() && !child->Get<Canvas>()) Visit(*child, placement);
    }
}

UIHit Canvas::Raycast(const Ray& ray) const {
    const Vec3 normal = Owner().Forward();
    const float approach = glm::dot(ray.direction, normal);
    // Zero means a ray parallel to the canvas, which would divide by zero below; less means one
    // from behind.
    if (!Interactive || approach <= 0) return {};
    // With the canvas 2 m ahead and a ray whose share along the normal is 0.8, the distance is 2 /
    // 0.8 = 2.5 m.
    const float distance = glm::dot(Owner().Position() - ray.origin, normal) / approach;
    if (distance < 0) return {};

    const Vec3 point = ray.At(distance);
    const Vec2 onCanvas = Owner().InverseTransformPoint(point);
    for (auto item = m_items.rbegin(); item != m_items.rend(); ++item) {
        const UIGraphic* graphic = item->graphic;
        const CanvasPlacement& placement = item->placement;
        // The list dates from the last layout, so a graphic may have died or been switched off
        // since.
        if (!graphic || !graphic->IsLive() || !graphic->CatchesPointer() || !placement.clip.Contains(onCanvas))
            continue;
        const Vec2 local = glm::inverse(placement.toCanvas) * Vec4(onCanvas, 0, 1);
        if (UIArea::Around({}, placement.size).Contains(local) && !IsRefusedByFilter(graphic->Owner(), point)) {
            return {graphic->Owner(), distance, point};
        }
    }
    return {};
}

void Canvas::Rebuild() {
    CanvasPainter painter(m_mesh.Edit(), m_batches);
    for (const Item& item : m_items) {
        if (!item.graphic || item.placement.clip.IsEmpty()) continue;
        painter.Place(item.placement);
        item.graphic->Paint(painter, item.placement.size);
    }
    if (!m_material) m_material = Material::WithShader("canvas");
    m_material->SetTexture("_Atlas", Service<GlyphAtlas>().GetTexture());
}

Bounds Canvas::WorldBounds() {
    Refresh();
    // Submit relies on this call having come first, as it draws the batches without checking
    // whether they are stale.
    if (std::exchange(m_meshIsStale, false)) Rebuild();
    const Bounds& local = m_mesh.LocalBounds();
    return local.IsEmpty() ? local : local.Transformed(Owner().WorldMatrix());
}

void Canvas::Submit(const View&, DrawList& list) {
    for (const CanvasBatch& batch : m_batches) {
        if (batch.indexCount == 0) continue;
        list.Add({&m_mesh, m_material.get(), Owner().WorldMatrix(), batch.firstIndex, batch.indexCount,
                  batch.picture.get()});
    }
}

}  // namespace cw
