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

}  // namespace
}  // namespace cw
