#pragma once

// Walkable ground for creatures that find their own way: a mesh baked from the boxes of a level, and agents that walk
// it.

#include <memory>

#include "platform/scene/component.h"

namespace cw {

/// A way across the mesh, as the corners an agent walks between.
struct NavPath {
    std::vector<Vec3> corners;
    /// It reaches the destination; otherwise it ends as near as the mesh allows.
    bool complete = false;
};

/// Bakes the ground of the level from the box colliders of its object and those below it, when it starts. Box tops
/// are floors; what stands higher than an agent can step is in the way.
class NavMeshSurface : public Component, public SceneWide<NavMeshSurface> {
public:
    float AgentRadius = 0.25f;  ///< Metres.
    float AgentHeight = 0.6f;
    float AgentClimb = 0.2f;
    float CellSize = 0.1f;

    NavMeshSurface();
    ~NavMeshSurface() override;
    static void Describe(TypeInfo<NavMeshSurface>& type);

    bool IsReady() const { return m_mesh != nullptr; }
    /// The nearest point of the mesh within `maxDistance` of `point`.
    std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance) const;
    /// Empty when either end is off the mesh.
    NavPath CalculatePath(Vec3 from, Vec3 to) const;

private:
    struct Baked;

    void OnStart() override;
    Result<void> Bake();

    std::unique_ptr<Baked> m_mesh;
};

/// Walks its object to a destination over the level's mesh, turning to face the way it goes.
class NavMeshAgent : public Component {
public:
    enum class PathStatus { PathComplete, PathPartial, PathInvalid };

    float Speed = 1.5f;             ///< Metres per second.
    float AngularSpeed = 360;       ///< Degrees per second.
    float StoppingDistance = 0.2f;  ///< Metres from the destination at which it stops.

    static void Describe(TypeInfo<NavMeshAgent>& type);

    /// False when the mesh is not there yet, or no way leads towards `destination`.
    bool SetDestination(Vec3 destination);
    /// Along the path that is left; infinite without one.
    float RemainingDistance() const;
    bool HasPath() const { return !m_path.corners.empty(); }
    PathStatus Status() const { return m_status; }
    Vec3 Destination() const { return m_destination; }

private:
    void OnUpdate() override;

    NavPath m_path;
    size_t m_corner = 0;
    Vec3 m_destination{0};
    PathStatus m_status = PathStatus::PathInvalid;
};

}  // namespace cw
