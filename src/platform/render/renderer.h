#pragma once

#include "platform/render/graphics.h"
#include "platform/render/view.h"

namespace cw {

/// What one view is going to draw. It is sorted by queue and by the distance of each renderer; within a queue, the
/// transparent draws of one renderer stay in the order in which they were added.
class DrawList {
public:
    /// A draw without a mesh or a material is left out. It lies within the placed box unless it names a box of its own.
    void Add(const Draw& draw);
    void Add(const Draw& draw, const Bounds& bounds);

    // For the scene renderer.

    struct Entry {
        Draw draw;
        Bounds bounds;  ///< Empty where it may be anywhere.
        int queue;
        int sortingOrder;
        float depth;
        size_t sequence;
    };

    void Clear() { m_entries.clear(); }
    /// Applies to the draws that follow.
    void Place(const Bounds& bounds, Vec3 eye, int sortingOrder = 0);
    std::span<const Entry> Sorted();

private:
    std::vector<Entry> m_entries;
    Bounds m_bounds;
    int m_sortingOrder = 0;
    float m_nearestDistance = 0;
    float m_centerDistance = 0;
};

/// The base of anything that cameras draw. It is drawn while it is live, by cameras that see its object's layer. A
/// derived type that overrides `OnEnable` or `OnDisable` calls this one's.
class Renderer : public Component {
public:
    /// Among transparent things of one queue, higher is drawn later whatever the distance.
    int SortingOrder = 0;

    static void Describe(TypeInfo<Renderer>& type);

    /// For culling and sorting, before every `Submit`. With an empty box it is never culled.
    virtual Bounds WorldBounds() = 0;
    /// Called for each view that may see it; a run without pictures never calls it, so build meshes here or in
    /// `WorldBounds`. It must not add, remove, enable or disable anything.
    virtual void Submit(const View& view, DrawList& list) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cw
