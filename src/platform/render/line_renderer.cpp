/*
 * Builds a ribbon of triangles through a list of points, anew for each view because it has to face
 * the viewer, and hands it to the draw list. The trail feeds the same list from its object's
 * movement: once a frame it drops points that are too old and moves or adds the newest one. Its
 * points and their birth times are parallel lists, newest first, and have to change together.
 */
#include "platform/render/line_renderer.h"

#include "platform/render/ribbon.h"
#include "platform/scene/type_info.h"

namespace cw {

void LineRenderer::Describe(TypeInfo<LineRenderer>& type) {
    type.Base<Renderer>()
        .Field("Points", &LineRenderer::Points)
        .Field("WorldSpace", &LineRenderer::WorldSpace)
        .Field("StartWidth", &LineRenderer::StartWidth)
        .Field("EndWidth", &LineRenderer::EndWidth)
        .Field("StartColor", &LineRenderer::StartColor)
        .Field("EndColor", &LineRenderer::EndColor)
        .Field("Material", &LineRenderer::Material);
}

void LineRenderer::SetPoint(size_t index, Vec3 point) {
    // A gap is filled with the new point: setting index 3 in a list of one makes points 1 to 3
    // equal.
    if (Points.size() <= index) Points.resize(index + 1, point);
    Points[index] = point;
}

Vec3 LineRenderer::WorldPoint(size_t index) const {
    return WorldSpace ? Points[index] : Owner().TransformPoint(Points[index]);
}

Bounds LineRenderer::WorldBounds() {
    Bounds bounds;
    const float margin = std::max(StartWidth, EndWidth) / 2;
    for (size_t i = 0; i < Points.size(); ++i) {
        bounds.Include(WorldPoint(i) - margin);
        bounds.Include(WorldPoint(i) + margin);
    }
    return bounds;
}

void LineRenderer::Submit(const View& view, DrawList& list) {
    float length = 0;
    for (size_t i = 1; i < Points.size(); ++i) length += glm::distance(WorldPoint(i - 1), WorldPoint(i));
    // Covers no points, a single one and several in the same place, and keeps `share` from
    // dividing by 0.
    if (length <= 0) return;

    MeshData& ribbon = m_ribbon.Edit();
    ribbon.vertices.clear();
    ribbon.indices.clear();
    float travelled = 0;
    for (size_t i = 0; i < Points.size(); ++i) {
        const Vec3 point = WorldPoint(i);
        // Zero at the first point, as `leaving` is at the last, because the index is held within
        // the list.
        const Vec3 arriving = point - WorldPoint(i > 0 ? i - 1 : 0);
        const Vec3 leaving = WorldPoint(std::min(i + 1, Points.size() - 1)) - point;
        travelled += glm::length(arriving);
        const float share = travelled / length;
        // The two unit directions add up to the bisector of the bend. The cross product is at
        // right angles to it and to the line of sight, which turns the ribbon's flat side to the
        // viewer.
        const Vec3 across =
            Normalized(glm::cross(view.pose.position - point, Normalized(arriving) + Normalized(leaving)));
        AddRung(ribbon, point, across * (Lerp(StartWidth, EndWidth, share) / 2), share,
                Lerp(StartColor, EndColor, share), i > 0);
    }
    // Stored in the field, so the asset is looked up only once.
    if (!Material) Material = *LoadAsset<cw::Material>("line");
    list.Add({.mesh = &m_ribbon, .material = Material.get()});
}

void TrailRenderer::Describe(TypeInfo<TrailRenderer>& type) {
    type.Base<LineRenderer>()
        .Field("Time", &TrailRenderer::Time)
        .Field("MinVertexDistance", &TrailRenderer::MinVertexDistance)
        .Operation("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::Clear() {
    Points.clear();
    m_birthTimes.clear();
}

void TrailRenderer::OnLateUpdate() {
    // `Points` is open to other code, so its length is first brought back in line with the birth
    // times.
    Points.resize(m_birthTimes.size());
    // The oldest point is last, so the search can stop at the first that is young enough.
    while (!Points.empty() && GameTime() - m_birthTimes.back() > Time) {
        Points.pop_back();
        m_birthTimes.pop_back();
    }
    // The first point rides with the object until it is far enough from the second to be left behind.
    if (Points.size() < 2 || glm::distance(Points[0], Points[1]) >= MinVertexDistance) {
        // Makes room for a new first point, filled in below; the old one stays where the object
        // was last frame.
        Points.emplace(Points.begin());
        m_birthTimes.emplace(m_birthTimes.begin());
    }
    Points[0] = Owner().Position();
    // Renewed every frame, so a point starts to age when it is left behind.
    m_birthTimes[0] = GameTime();
}

REGISTER_COMPONENT(LineRenderer);
REGISTER_COMPONENT(TrailRenderer);

}  // namespace cw
