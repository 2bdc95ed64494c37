#include "platform/render/scene_renderer.h"

namespace cw {
namespace {

/// A sorted view of draws of the given numbers of triangles; a negative number is one of the level's own batches.
class FlushedView {
public:
    FlushedView(std::initializer_list<int> opaque, int transparent = 0) {
        for (const int triangles : opaque) Add(std::abs(triangles), 0, triangles < 0 ? LevelSortingOrder : 0);
        for (int i = 0; i < transparent; ++i) Add(1, RenderQueue::Transparent, 0);
    }

    std::array<size_t, 2> Points() const { return FlushPoints(m_entries); }
    size_t Size() const { return m_entries.size(); }

private:
    void Add(int triangles, int queue, int sortingOrder) {
        MeshData data;
        data.indices.resize(static_cast<size_t>(triangles) * 3);
        m_meshes.push_back(std::make_unique<Mesh>(std::move(data)));
        m_entries.push_back({.draw = {.mesh = m_meshes.back().get(), .material = nullptr},
                             .queue = queue,
                             .sortingOrder = sortingOrder,
                             .sequence = m_entries.size()});
    }

    std::vector<std::unique_ptr<Mesh>> m_meshes;
    std::vector<DrawList::Entry> m_entries;
};

TEST(FlushPoints, ComeOnceAQuarterOfTheOpaqueTrianglesIsInAndBeforeTheLevel) {
    const struct {
        FlushedView view;
        std::array<size_t, 2> points;  ///< With 99 for none.
    } cases[] = {
        {{{30, 10, 10, 10, -40}, 2}, {1, 4}},
        {{{10, 10, 10, 10, 10, 10, 10, 10}}, {2, 99}},
        {{{10, 10, 10, 10, 10, 10, 10, 10}, 3}, {2, 99}},
        {{{5, -95}}, {1, 99}},
        {{{30, 20, -50}}, {1, 2}},
        {{{5, 20, -75}}, {2, 99}},
        {{{100, 0, 0}}, {1, 99}},
        {{{-100, -10}, 2}, {99, 99}},
        {{{}, 2}, {99, 99}},
        {{{}}, {99, 99}},
    };
    for (const auto& [view, expected] : cases) {
        std::array<size_t, 2> points = view.Points();
        for (size_t& point : points) point = point == view.Size() ? 99 : point;
        EXPECT_EQ(points, expected) << testing::PrintToString(expected);
    }
}

// A square view from the origin along +z, a quarter turn wide each way.
View SquareView() {
    return View(Pose{Vec3(0), Quat(1, 0, 0, 0)}, FieldOfView::Symmetric(90, 1).Projection(0.1f, 100));
}

Bounds Box(Vec3 min, Vec3 max) {
    return {min, max};
}

TEST(ShareOfView, IsTheShareOfTheScreenWithinABoxsOutline) {
    const View view = SquareView();
    const struct {
        Bounds box;
        float share;
    } cases[] = {
        {Box({-1, -1, 2}, {1, 1, 2}), 0.25f},       // half the width and half the height, 2 m ahead
        {Box({0, 0, 2}, {1, 1, 3}), 0.0625f},       // the nearest face, 2 m ahead, sets the outline
        {Box({-20, -20, 10}, {20, 20, 11}), 1.0f},  // beyond the screen's edges
        {Box({5, -1, 2}, {6, 1, 3}), 0.0f},         // beside the view
        {Box({-1, -1, -1}, {1, 1, 1}), 1.0f},       // round the eye
        {Bounds{}, 0.0f},                           // of unknown size
    };
    for (const auto& [box, share] : cases) EXPECT_NEAR(ShareOfView(view, box), share, 1e-4f) << box.min.x;
}

/// Opaque draws in the order sorted, each of ten triangles in the given box; a box of unknown size stands for one of
/// the level's own batches.
class PlannedView {
public:
    explicit PlannedView(std::initializer_list<Bounds> opaque) {
        for (const Bounds& box : opaque) {
            MeshData data;
            data.indices.resize(30);
            m_meshes.push_back(std::make_unique<Mesh>(std::move(data)));
            m_entries.push_back({.draw = {.mesh = m_meshes.back().get(), .material = nullptr},
                                 .bounds = box,
                                 .queue = 0,
                                 .sortingOrder = box.IsEmpty() ? LevelSortingOrder : 0,
                                 .sequence = m_entries.size()});
        }
    }

    std::vector<DrawList::Entry> m_entries;
    std::vector<std::unique_ptr<Mesh>> m_meshes;
};

TEST(PlanView, DrawsWhatCoversMostOfTheViewFirstAndFlushesAfterIt) {
    const Bounds hand = Box({0.2f, -0.4f, 0.5f}, {0.3f, -0.3f, 0.6f});
    const Bounds wall = Box({-3, -2, 2}, {3, 2, 2.2f});
    const Bounds crate = Box({-1, -1, 4}, {-0.5f, -0.5f, 4.5f});
    const Bounds level;
    const struct {
        PlannedView view;
        std::vector<size_t> order;
        std::array<size_t, 2> flushes;  ///< With 99 for none.
    } cases[] = {
        {PlannedView{{hand, hand, wall, crate, level, level}}, {2, 0, 1, 3, 4, 5}, {1, 99}},
        {PlannedView{{wall, crate, level}}, {0, 1, 2}, {1, 99}},
        {PlannedView{{hand, wall, level}}, {1, 0, 2}, {1, 99}},
        {PlannedView{{hand, wall}}, {1, 0}, {1, 99}},
        {PlannedView{{wall, level}}, {0, 1}, {1, 99}},
        // Nothing covers a quarter of the view: as sorted, flushed at a quarter of the triangles and before the level.
        {PlannedView{{hand, crate, hand, crate, crate, level}}, {0, 1, 2, 3, 4, 5}, {2, 5}},
    };
    std::vector<size_t> order;
    for (const auto& [view, expectedOrder, expectedFlushes] : cases) {
        std::array<size_t, 2> flushes = PlanView(SquareView(), view.m_entries, order);
        for (size_t& flush : flushes) flush = flush == order.size() ? 99 : flush;
        EXPECT_EQ(order, expectedOrder);
        EXPECT_EQ(flushes, expectedFlushes) << testing::PrintToString(expectedOrder);
    }
}

/// A flat rectangle from `corner` along `across` and `up`, in `cuts` × `cuts` squares of two triangles each.
std::unique_ptr<Mesh> Rectangle(Vec3 corner, Vec3 across, Vec3 up, int cuts) {
    MeshData data;
    for (int v = 0; v <= cuts; ++v) {
        for (int u = 0; u <= cuts; ++u)
            data.vertices.push_back({.position = corner + (across * float(u) + up * float(v)) / float(cuts)});
    }
    for (uint32_t v = 0; v < uint32_t(cuts); ++v) {
        for (uint32_t u = 0; u < uint32_t(cuts); ++u) {
            const uint32_t at = v * (cuts + 1) + u;
            data.indices.insert(data.indices.end(), {at, at + 1, at + cuts + 2, at, at + cuts + 2, at + cuts + 1});
        }
    }
    return std::make_unique<Mesh>(std::move(data));
}

// A floor and a wall seen from standing height, each drawn in parts by the lamps that may light them: every pixel of
// theirs in one part, and every point on them that a lamp lights in a part drawn with that lamp. A floor of many
// triangles is bounded by its box, one of few by its triangles.
TEST(SplitByLampReach, DrawsEveryPixelThatALampMayLightWithItAndEachPixelOnce) {
    const Vec3 eye{0, 1.6f, 0};
    const View view(Pose{eye, Euler({20, 0, 0})}, FieldOfView::Symmetric(90, 16 / 9.0f).Projection(0.05f, 100));
    const IVec2 size{3840, 2160};
    const Bounds floor = Box({-10, 0, -2}, {10, 0, 20}), wall = Box({-6, 0, 6}, {6, 4, 6});
    const auto onFloor = [&](Vec2 at) {
        return Vec3(glm::mix(floor.min.x, floor.max.x, at.x), 0, glm::mix(floor.min.z, floor.max.z, at.y));
    };
    const auto onWall = [&](Vec2 at) {
        return Vec3(glm::mix(wall.min.x, wall.max.x, at.x), glm::mix(wall.min.y, wall.max.y, at.y), 6);
    };
    const std::unique_ptr<Mesh> floorMesh = Rectangle(floor.min, {20, 0, 0}, {0, 0, 22}, 1);
    const std::unique_ptr<Mesh> finelyCutFloor = Rectangle(floor.min, {20, 0, 0}, {0, 0, 22}, 6);
    const std::unique_ptr<Mesh> wallMesh = Rectangle(wall.min, {12, 0, 0}, {0, 4, 0}, 1);
    // Placed by a matrix, a wall's corners may stand off its flat box by a rounding.
    std::unique_ptr<Mesh> roundedWallMesh = Rectangle(wall.min, {12, 0, 0}, {0, 4, 0}, 1);
    for (const size_t corner : {1, 2}) roundedWallMesh->Edit().vertices[corner].position.z = std::nextafter(6.0f, 7.0f);
    const LampReach nearby{.position = {3, 0.5f, 5}, .range = 2};
    const LampReach roundTheEye{.position = {0, 1, 0.5f}, .range = 2.5f};
    const LampReach spot{
        .position = {-3, 3, 3}, .forward = Normalized({0.2f, -0.3f, 1}), .range = 6, .halfAngle = glm::radians(30.0f)};
    const LampReach behind{.position = {0, 1.6f, -5}, .range = 2};
    const struct {
        std::vector<LampReach> lamps;
        const Mesh* mesh;
        Bounds box;
        std::function<Vec3(Vec2)> surface;
        bool spares;  ///< Whether some of it is drawn with fewer lamps.
    } cases[] = {
        {{nearby}, floorMesh.get(), floor, onFloor, true},
        {{nearby}, finelyCutFloor.get(), floor, onFloor, true},
        {{nearby}, wallMesh.get(), wall, onWall, true},
        {{roundTheEye}, floorMesh.get(), floor, onFloor, true},
        {{roundTheEye}, finelyCutFloor.get(), floor, onFloor, true},
        {{spot}, wallMesh.get(), wall, onWall, true},
        {{spot}, roundedWallMesh.get(), wall, onWall, true},
        {{nearby}, roundedWallMesh.get(), wall, onWall, true},
        {{spot}, floorMesh.get(), floor, onFloor, true},
        {{spot}, finelyCutFloor.get(), floor, onFloor, true},
        {{roundTheEye, nearby}, floorMesh.get(), floor, onFloor, true},
        {{roundTheEye, spot, nearby}, wallMesh.get(), wall, onWall, true},
        {{roundTheEye, spot, nearby}, finelyCutFloor.get(), floor, onFloor, true},
        {{behind}, wallMesh.get(), wall, onWall, true},
        // Its light falls round the whole wall.
        {{LampReach{.position = {0, 2, 5}, .range = 8}}, wallMesh.get(), wall, onWall, false},
    };
    for (const auto& [lamps, mesh, box, surface, spares] : cases) {
        SCOPED_TRACE(testing::Message() << lamps.size() << " lamps, the first at " << lamps[0].position.x << ", "
                                        << lamps[0].position.y << ", " << lamps[0].position.z << ", box at z "
                                        << box.min.z << ", " << mesh->Data().indices.size() / 3 << " triangles");
        const Draw draw{.mesh = mesh, .material = nullptr};
        const std::optional<LampScissors> split = SplitByLampReach(view, size, draw, box, lamps);
        EXPECT_EQ(split.has_value(), spares);
        if (!split) continue;
        const PixelRect whole = PixelsOf(view, box, size);
        int64_t covered = 0;
        const std::span parts(split->parts.data(), static_cast<size_t>(split->count));
        for (const auto& [pixels, count] : parts) {
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(pixels.min, whole.min)) &&
                        glm::all(glm::lessThanEqual(pixels.max, whole.max)));
            for (const auto& other : parts) {
                const bool apart = glm::any(glm::lessThanEqual(pixels.max, other.pixels.min)) ||
                                   glm::any(glm::lessThanEqual(other.pixels.max, pixels.min));
                EXPECT_TRUE(&other.pixels == &pixels || apart);
            }
            covered += pixels.Area();
        }
        EXPECT_EQ(covered, whole.Area());
        EXPECT_TRUE(std::ranges::any_of(parts, [&](const auto& part) { return part.lamps < std::ssize(lamps); }));

        for (int u = 0; u <= 100; ++u) {
            for (int v = 0; v <= 100; ++v) {
                const Vec3 point = surface(Vec2(u, v) / 100.0f);
                const Vec4 clip = view.worldToClip * Vec4(point, 1);
                if (clip.z < -clip.w || glm::any(glm::greaterThan(glm::abs(Vec2(clip)), Vec2(clip.w)))) continue;
                const IVec2 pixel = glm::min(IVec2((Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(size)), size - 1);
                const auto part = std::ranges::find_if(parts, [&](const auto& part) {
                    return glm::all(glm::greaterThanEqual(pixel, part.pixels.min)) &&
                           glm::all(glm::lessThan(pixel, part.pixels.max));
                });
                ASSERT_NE(part, parts.end()) << pixel.x << ", " << pixel.y;
                for (int lamp = 0; lamp < std::ssize(lamps); ++lamp) {
                    const Vec3 away = point - lamps[lamp].position;
                    const bool lit = glm::length(away) < lamps[lamp].range &&
                                     (lamps[lamp].halfAngle >= Pi || glm::dot(Normalized(away), lamps[lamp].forward) >
                                                                         std::cos(lamps[lamp].halfAngle));
                    if (lit) {
                        EXPECT_GT(part->lamps, lamp) << point.x << ", " << point.y << ", " << point.z;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace cw
