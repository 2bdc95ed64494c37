/*
 * Gathers and sorts the draws of a view, and lists enabled renderers in the stage. `Place` sets
 * the box, order and distances that each later `Add` copies into its entry, so it must come first.
 */
#include "platform/render/renderer.h"

#include "platform/render/stage.h"
#include "platform/scene/type_info.h"

namespace cw {

void DrawList::Add(const Draw& draw) {
    Add(draw, m_bounds);
}

void DrawList::Add(const Draw& draw, const Bounds& bounds) {
    if (!draw.mesh || !draw.material || draw.indexCount == 0) return;
    const int queue = draw.material->Queue();
    // Opaque draws go nearest first; the rest go farthest first by negation, so that 5 m (-5)
    // comes before 2 m (-2).
    const float depth = queue < RenderQueue::Sky ? m_nearestDistance : -m_centerDistance;
    m_entries.push_back({draw, bounds, queue, m_sortingOrder, depth, m_entries.size()});
}

void DrawList::Place(const Bounds& bounds, Vec3 eye, int sortingOrder) {
    m_bounds = bounds;
    m_sortingOrder = sortingOrder;
    // Clamping the eye to the box gives its nearest point, and 0 from inside.
    m_nearestDistance = glm::distance(eye, glm::clamp(eye, bounds.min, bounds.max));
    m_centerDistance = glm::distance(eye, bounds.Center());
    // An empty box has no distance, and a broken transform must not upset the sort.
    if (bounds.IsEmpty() || !std::isfinite(m_nearestDistance + m_centerDistance))
        m_nearestDistance = m_centerDistance = 0;
}

std::span<const DrawList::Entry> DrawList::Sorted() {
    // The sort is not stable by itself; `sequence` keeps equal draws in the order of adding.
    std::ranges::sort(m_entries, {}, [](const Entry& entry) {
        return std::tuple(entry.queue, entry.sortingOrder, entry.depth, entry.sequence);
    });
    return m_entries;
}

void Renderer::Describe(TypeInfo<Renderer>& type) {
    type.Field("SortingOrder", &Renderer::SortingOrder);
}

void Renderer::OnEnable() {
    Service<Stage>().renderers.push_back(this);
}

void Renderer::OnDisable() {
    std::erase(Service<Stage>().renderers, this);
}

}  // namespace cw
