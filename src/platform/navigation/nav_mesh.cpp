/*
 * Bakes the box colliders under a surface into a walkable mesh with Recast, and finds paths on it
 * with Detour. OnStart does the baking; without a baked mesh, the queries come back empty. An
 * agent asks the surface for a path in SetDestination and keeps its corners, and OnUpdate then
 * moves and turns its owner from one corner to the next. The path is not worked out again on the
 * way, so a new one takes another call to SetDestination.
 */
#include "platform/navigation/nav_mesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "platform/physics/collider.h"
#include "platform/scene/type_info.h"

namespace cw {
namespace {

constexpr float CellHeight = 0.05f;  ///< Metres.
constexpr float WalkableSlope = 45;  ///< Degrees.
constexpr int MaxPolygons = 256;
constexpr int MaxSearchNodes = 2048;
// Bake sets this flag on polygons, and the query's filter lets through only those that have it.
constexpr unsigned short Walkable = 1;

// The ground in the layout that Recast reads: three floats to a vertex, three indices to a
// triangle.
struct Triangles {
    std::vector<float> vertices;
    std::vector<int> indices;

    // The corners must go round the face in order, as it is cut along the diagonal from 0 to 2.
    // Recast judges a slope by the triangle's normal, so a floor that faced downwards would not
    // count as walkable.
    void AddFace(const std::array<Vec3, 4>& corners, Vec3 outwards) {
        const int first = static_cast<int>(vertices.size() / 3);
        for (const Vec3& corner : corners) vertices.insert(vertices.end(), {corner.x, corner.y, corner.z});
        // Whatever way round the corners came, each triangle faces outwards.
        const bool flip = glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), outwards) < 0;
        for (const auto& triangle : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
            indices.push_back(first + triangle[0]);
            indices.push_back(first + triangle[flip ? 2 : 1]);
            indices.push_back(first + triangle[flip ? 1 : 2]);
        }
    }

    void AddBox(const Mat4& placement, Vec3 center, Vec3 size) {
        const Vec3 half = size / 2.0f;
        for (int axis = 0; axis < 3; ++axis) {
            for (const float side : {-1.0f, 1.0f}) {
                const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                std::array<Vec3, 4> corners;
                // In u and v the corners run (-,-), (+,-), (+,+), (-,+), the order round the face
                // that AddFace needs.
                for (int i = 0; i < 4; ++i) {
                    Vec3 local = center;
                    local[axis] += side * half[axis];
                    local[u] += (i == 1 || i == 2 ? 1.0f : -1.0f) * half[u];
                    local[v] += (i >= 2 ? 1.0f : -1.0f) * half[v];
                    corners[i] = placement * Vec4(local, 1);
                }
                Vec3 normal{0};
                normal[axis] = side;
                // Only the sign of its product with the face's normal is used, so it may lose its
                // unit length and its right angle under an uneven scale.
                AddFace(corners, Mat3(placement) * normal);
            }
        }
    }
};

// Makes a deleter of a library's own free function, so that each early return from Bake releases
// what was allocated.
template <class T, void (*Free)(T*)>
struct Freed {
    void operator()(T* pointer) const { Free(pointer); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freed<T, Free>>;

}  // namespace

// The query points into the mesh. Members are destroyed in reverse order, so the mesh has to be
// declared first to outlive it.
struct NavMeshSurface::Baked {
    Owned<dtNavMesh, dtFreeNavMesh> mesh;
    Owned<dtNavMeshQuery, dtFreeNavMeshQuery> query;
    dtQueryFilter filter;
};

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::Describe(TypeInfo<NavMeshSurface>& type) {
    type.Field("AgentRadius", &NavMeshSurface::AgentRadius)
        .Field("AgentHeight", &NavMeshSurface::AgentHeight)
        .Field("AgentClimb", &NavMeshSurface::AgentClimb)
        .Field("CellSize", &NavMeshSurface::CellSize);
}

void NavMeshSurface::OnStart() {
    if (const Result<void> baked = Bake(); !baked)
        LogError("No walkable ground in {}: {}", Owner().DebugName(), baked.Message());
}

// Each stage feeds the next: triangles, heightfield, regions, contours, polygons, and at last
// Detour's data. `m_mesh` is replaced only at the very end, so a failure leaves it as it was.
Result<void> NavMeshSurface::Bake() {
    Triangles ground;
    for (BoxCollider* box : Owner().GetAllInChildren<BoxCollider>()) {
        if (box->IsTrigger) continue;
        const Collider::Form form = box->GetForm(Vec3(1));
        ground.AddBox(box->Owner().WorldMatrix(), box->Center, form.size);
    }
    if (ground.indices.empty()) return Failure("no boxes");

    rcConfig config{};
    config.cs = CellSize;
    config.ch = CellHeight;
    config.walkableSlopeAngle = WalkableSlope;
    // Recast wants these in cells. Height and radius round up and climb rounds down, so that
    // rounding costs some ground instead of letting the agent in where it does not fit: a climb of
    // 0.32 becomes 6 cells, or 0.3.
    config.walkableHeight = static_cast<int>(std::ceil(AgentHeight / CellHeight));
    config.walkableClimb = static_cast<int>(std::floor(AgentClimb / CellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(AgentRadius / CellSize));
    // Divided by the cell size, so that the limit stays at 12 metres whatever the cells are.
    config.maxEdgeLen = static_cast<int>(12 / CellSize);
    config.maxSimplificationError = 1.3f;
    // Both areas count cells. Isolated regions below 64 are dropped, and regions below 400 join a
    // neighbour where they can. With cells of 0.1, 64 of them cover 0.64 square metres.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = CellSize * 6;
    config.detailSampleMaxError = CellHeight;
    const int vertexCount = static_cast<int>(ground.vertices.size() / 3);
    const int triangleCount = static_cast<int>(ground.indices.size() / 3);
    rcCalcBounds(ground.vertices.data(), vertexCount, config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    rcContext context(false);
    const Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                             config.ch)) {
        return Failure("the ground is too large");
    }
    // Zero is Recast's unwalkable area. The marking below changes only the triangles that are flat
    // enough.
    std::vector<unsigned char> areas(triangleCount, 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, ground.vertices.data(), vertexCount,
                            ground.indices.data(), triangleCount, areas.data());
    rcRasterizeTriangles(&context, ground.vertices.data(), vertexCount, ground.indices.data(), areas.data(),
                         triangleCount, *solid, config.walkableClimb);
    // The order matters: the first filter makes low obstacles walkable where the agent can step
    // onto them, and the next two then take away ledges and places without headroom, including any
    // that the first let in.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    const Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
    const Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    const Owned<rcPolyMesh, rcFreePolyMesh> polygons(rcAllocPolyMesh());
    const Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // The chain stops at the first step that fails. Eroding by the agent's radius lets later
    // searches treat the agent as a point, and the regions are grown from the distance field,
    // which must exist by then.
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *compact) || !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea) ||
        !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons) ||
        !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist, config.detailSampleMaxError,
                               *detail)) {
        return Failure("the ground could not be traced");
    }
    // The steps above can all succeed and still leave no polygons, as when every face is too
    // steep.
    if (polygons->npolys == 0) return Failure("nothing is walkable");
    // Recast leaves the flags at zero, and Detour's filter refuses a polygon without a matching
    // flag, so no query would find any ground without this.
    for (int i = 0; i < polygons->npolys; ++i)
        polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? Walkable : 0;

    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these in world units, not in cells as the configuration above does.
    params.walkableHeight = AgentHeight;
    params.walkableRadius = AgentRadius;
    params.walkableClimb = AgentClimb;
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Failure("the mesh could not be made");

    auto baked = std::make_unique<Baked>();
    baked->mesh.reset(dtAllocNavMesh());
    // Once this succeeds the mesh owns `data` and frees it with the tile. When it fails, ownership
    // has not passed on, so the buffer is freed here.
    if (dtStatusFailed(baked->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Failure("the mesh could not be opened");
    }
    baked->query.reset(dtAllocNavMeshQuery());
    if (dtStatusFailed(baked->query->init(baked->mesh.get(), MaxSearchNodes))) return Failure("no room to search");
    baked->filter.setIncludeFlags(Walkable);
    m_mesh = std::move(baked);
    return {};
}

std::optional<Vec3> NavMeshSurface::SamplePosition(Vec3 point, float maxDistance) const {
    if (!m_mesh) return std::nullopt;
    // The search covers a box, whose corners lie further off than `maxDistance`, so the distance
    // is checked again below. With a limit of 1, ground that is 0.9 away along both x and z is in
    // the box, but 1.27 away, and is refused.
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef polygon = 0;
    Vec3 nearest;
    m_mesh->query->findNearestPoly(&point.x, extents, &m_mesh->filter, &polygon, &nearest.x);
    if (!polygon || glm::distance(nearest, point) > maxDistance) return std::nullopt;
    return nearest;
}

// The path has no corners when there is no mesh, or when either end has no walkable polygon within
// a box that reaches 2 to each side.
NavPath NavMeshSurface::CalculatePath(Vec3 from, Vec3 to) const {
    NavPath path;
    if (!m_mesh) return path;
    const float extents[3] = {2, 2, 2};
    dtPolyRef start = 0, end = 0;
    Vec3 startPoint, endPoint;
    m_mesh->query->findNearestPoly(&from.x, extents, &m_mesh->filter, &start, &startPoint.x);
    m_mesh->query->findNearestPoly(&to.x, extents, &m_mesh->filter, &end, &endPoint.x);
    if (!start || !end) return path;

    std::array<dtPolyRef, MaxPolygons> polygons;
    int polygonCount = 0;
    const dtStatus status = m_mesh->query->findPath(start, end, &startPoint.x, &endPoint.x, &m_mesh->filter,
                                                    polygons.data(), &polygonCount, MaxPolygons);
    if (dtStatusFailed(status) || polygonCount == 0) return path;
    // When the goal cannot be reached, Detour still succeeds with a path towards the nearest
    // polygon it found. A route of more than MaxPolygons is cut short, so it ends on another
    // polygon and counts as partial too.
    path.complete = polygons[polygonCount - 1] == end && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    // A partial path ends at the point of its last polygon that is closest to the goal.
    if (!path.complete) m_mesh->query->closestPointOnPoly(polygons[polygonCount - 1], &to.x, &endPoint.x, nullptr);

    std::array<Vec3, MaxPolygons> corners;
    int cornerCount = 0;
    // Pulls the route through the polygons taut, leaving the start, the turns and the end as
    // corners.
    m_mesh->query->findStraightPath(&startPoint.x, &endPoint.x, polygons.data(), polygonCount, &corners[0].x, nullptr,
                                    nullptr, &cornerCount, MaxPolygons);
    path.corners.assign(corners.begin(), corners.begin() + cornerCount);
    return path;
}

void NavMeshAgent::Describe(TypeInfo<NavMeshAgent>& type) {
    type.Field("Speed", &NavMeshAgent::Speed)
        .Field("AngularSpeed", &NavMeshAgent::AngularSpeed)
        .Field("StoppingDistance", &NavMeshAgent::StoppingDistance)
        .Operation("SetDestination", &NavMeshAgent::SetDestination);
}

// On failure the old path, destination and status all stay, so the agent keeps walking where it
// was going. A partial path is accepted, and shows only in the status.
bool NavMeshAgent::SetDestination(Vec3 destination) {
    const Ref<NavMeshSurface> surface = NavMeshSurface::Instance();
    if (!surface || !surface->IsReady()) return false;
    NavPath path = surface->CalculatePath(Owner().Position(), destination);
    if (path.corners.empty()) return false;
    m_path = std::move(path);
    m_corner = 0;
    m_destination = destination;
    m_status = m_path.complete ? PathStatus::PathComplete : PathStatus::PathPartial;
    return true;
}

// Measured along the corners still ahead, not straight to the end: 1 to the next corner and 3 from
// there to the last give 4. It is zero once the last corner is reached.
float NavMeshAgent::RemainingDistance() const {
    if (m_path.corners.empty()) return Infinity;
    float left = 0;
    Vec3 from = Owner().Position();
    for (size_t i = m_corner; i < m_path.corners.size(); ++i) {
        left += glm::distance(from, m_path.corners[i]);
        from = m_path.corners[i];
    }
    return left;
}

void NavMeshAgent::OnUpdate() {
    // The distance still to be covered in this frame. What a corner leaves over goes into the next
    // leg, so corners do not slow the agent: with a step of 0.5 and a corner 0.2 away, 0.3
    // remains.
    float step = Speed * DeltaTime();
    while (m_corner < m_path.corners.size() && step > 0) {
        // Applies only on the last leg. Before that the agent walks on to the next corner, even if
        // the rest of the path is shorter than StoppingDistance.
        if (m_corner + 1 == m_path.corners.size() && RemainingDistance() <= StoppingDistance) return;
        const Vec3 corner = m_path.corners[m_corner];
        const Vec3 here = Owner().Position();
        const float apart = glm::distance(here, corner);
        if (apart <= step) {
            Owner().SetPosition(corner);
            step -= apart;
            ++m_corner;
            continue;
        }
        Owner().SetPosition(MoveTowards(here, corner, step));
        // Flattened, so that the agent stays upright on a slope. A corner straight above or below
        // leaves no heading, and the rotation is then kept.
        const Vec3 heading = ProjectOnPlane(corner - here, Axis::Up);
        if (glm::length(heading) > 0) {
            const Quat goal = LookRotation(Normalized(heading));
            const float angle = AngleBetween(Owner().Rotation(), goal);
            // The share of the remaining turn that this frame allows: 120 degrees a second over
            // 0.02 seconds is 2.4, a tenth of a turn of 24. The cap at 1 prevents overshooting,
            // and a zero angle is never divided by.
            const float t = angle > 0 ? std::min(1.0f, AngularSpeed * DeltaTime() / angle) : 1;
            Owner().SetRotation(Slerp(Owner().Rotation(), goal, t));
        }
        return;
    }
}

REGISTER_COMPONENT(NavMeshSurface);
REGISTER_COMPONENT(NavMeshAgent);

}  // namespace cw
