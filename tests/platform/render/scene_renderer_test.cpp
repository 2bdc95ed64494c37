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

}  // namespace
}  // namespace cw
