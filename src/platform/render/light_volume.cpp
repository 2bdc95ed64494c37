/*
 * Turns a level's triangles and static lamps into a grid of light. A grid is laid over the bounds,
 * the triangles take clearness away from the cells they cross, and three passes then read that
 * clearness: openness in corners, openness to the sky, and light from lamps. Occluders have to be
 * added before the passes start, because these run at the same time on one shared field that must
 * no longer change. The results are packed into bytes at the end.
 */
#include "platform/render/light_volume.h"

#include <future>

namespace cw {
namespace {

using Cell = glm::ivec3;
template <class T>
using Field = std::vector<T>;

constexpr float MostCells = 1.2e6f;
constexpr float FinestCell = 0.1f;    // metres
constexpr float ContactReach = 1.1f;  // metres at which an occluder counts for a third
constexpr float ContactContrast = 1.9f;
constexpr float OpennessUnderRoof = 0.55f;  // what light bouncing about leaves where no sky is seen
constexpr float LampHousingCells = 1.8f;    // a lamp shines through what is this near

// Holds triangles in grid units, where a cell is 1 wide. Clearness runs from 1 for an empty cell
// to 0 for one that lets nothing through. The grid is kept by reference and has to outlive this.
class Baker {
public:
    explicit Baker(const LightVolume& grid)
        : m_grid(grid),
          m_stride(1, grid.size.x, grid.size.x * grid.size.y),
          m_clearness(static_cast<size_t>(m_stride.z) * grid.size.z, 1.0f) {}

    void AddOccluder(const MeshData& mesh) {
        const auto corner = [&](size_t i) { return ToGrid(mesh.vertices[mesh.indices[i]].position); };
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vec3 a = corner(i), b = corner(i + 1), c = corner(i + 2);
            const Vec3 normal = glm::cross(b - a, c - a);
            const float doubleArea = glm::length(normal);
            // Negated so that a NaN area is skipped too, along with slivers that the division
            // below could not take.
            if (!(doubleArea > 1e-6f) || !std::isfinite(doubleArea)) continue;
            // Sunk by half a cell, a surface leaves the cells that it looks up clear.
            const Vec3 sink = normal * (0.5f / doubleArea);
            AddTriangle(a - sink, b - sink, c - sink, doubleArea / 2);
        }
    }

    /// How far each cell is from being in a corner. Lying against one flat surface counts as fully open.
    Field<float> ContactOpenness() const {
        Field<float> blocked(m_clearness.size());
        Field<float> scratch(m_clearness.size());
        float blockedByFloor = 0;
        ForEachDirection([&](Cell direction) {
            const float kept = std::exp(-m_grid.cellSize * glm::length(Vec3(direction)) / ContactReach);
            Sweep(direction, kept, scratch, blocked);
            // A cell right on a floor gets 1 from each of the nine downward directions, and the
            // next one up gets `kept`; the square root lies between the two.
            if (direction.y < 0) blockedByFloor += std::sqrt(kept);
        });
        for (float& value : blocked) value = std::pow(Clamp01((26 - value) / (26 - blockedByFloor)), ContactContrast);
        Soften(blocked, 1);
        return blocked;
    }

    /// How much of the sky each cell sees. A wall's two thirds count as all of it.
    Field<float> SkyOpenness() const {
        Field<float> blocked(m_clearness.size());
        Field<float> scratch(m_clearness.size());
        ForEachDirection([&](Cell direction) {
            if (direction.y > 0) Sweep(direction, 1, scratch, blocked);
        });
        // Nine directions point up. Beside a tall wall three are blocked, giving (9 - 3) / 6 = 1;
        // under a closed roof all nine are, giving 0 and so the lower limit.
        for (float& value : blocked) value = Lerp(OpennessUnderRoof, 1.0f, (9 - value) / 6);
        Soften(blocked, 4);
        return blocked;
    }

    Field<Vec3> LampLight(std::span<const BakedLamp> lamps) const {
        Field<Vec3> light(m_clearness.size());
        Field<float> passing(m_clearness.size());
        for (const BakedLamp& lamp : lamps) Shine(lamp, passing, light);
        return light;
    }

private:
    Vec3 ToGrid(Vec3 point) const { return (point - m_grid.origin) / m_grid.cellSize; }
    int Index(Cell cell) const { return cell.x + cell.y * m_stride.y + cell.z * m_stride.z; }
    bool Holds(Cell cell) const { return cell == glm::clamp(cell, Cell(0), m_grid.size - 1); }

    template <class Visit>
    static void ForEachDirection(Visit visit) {
        for (int i = 0; i < 27; ++i) {
            if (const Cell direction = Cell(i % 3, i / 3 % 3, i / 9) - 1; direction != Cell(0)) visit(direction);
        }
    }

    // A cell is as opaque as it holds surface, so that a railing shades less than a wall.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, float area) {
        // A surface across a whole cell has an area of 1 and closes it; half of that leaves a
        // clearness of 0.2.
        constexpr float OpacityPerArea = 1.6f;
        const Vec3 low = glm::min(a, glm::min(b, c)), high = glm::max(a, glm::max(b, c));
        if (glm::any(glm::lessThan(high, Vec3(0))) || glm::any(glm::greaterThan(low, Vec3(m_grid.size)))) return;
        const float ab = glm::dot(a - b, a - b), bc = glm::dot(b - c, b - c), ca = glm::dot(c - a, c - a);
        if (std::max({ab, bc, ca}) < 0.8f) {
            const Cell cell(glm::floor((a + b + c) / 3.0f));
            if (Holds(cell))
                m_clearness[Index(cell)] = std::max(m_clearness[Index(cell)] - area * OpacityPerArea, 0.0f);
        } else if (ab >= bc && ab >= ca) {
            AddTriangle(c, a, (a + b) / 2.0f, area / 2);
            AddTriangle(b, c, (a + b) / 2.0f, area / 2);
        } else {
            // Turns the corners until the longest edge comes first, at most twice, so that the
            // branch above can halve it.
            AddTriangle(b, c, a, area);
        }
    }

    /// Adds to `total` how blocked each cell is towards `direction`; `kept` of that is left after each step. Each cell
    /// takes the answer of its neighbour, so the cells are visited against the direction.
    void Sweep(Cell direction, float kept, Field<float>& blocked, Field<float>& total) const {
        std::ranges::fill(blocked, 0.0f);
        const int step = Index(direction);
        // Counts down where the direction is positive, so that `here + step` is already worked
        // out: with size 10 it visits 8, 7 and on to 1. The outermost cells are never written and
        // read as open.
        const auto inner = [&](int axis, int i) { return direction[axis] > 0 ? m_grid.size[axis] - 1 - i : i; };
        for (int z = 1; z < m_grid.size.z - 1; ++z) {
            for (int y = 1; y < m_grid.size.y - 1; ++y) {
                const int row = Index({0, inner(1, y), inner(2, z)});
                for (int x = 1; x < m_grid.size.x - 1; ++x) {
                    const int here = row + inner(0, x);
                    const float clearness = m_clearness[here + step];
                    // What the neighbour blocks itself, plus what it lets through of the blocking
                    // beyond. Clearness 0.25, `kept` 0.8 and 0.5 beyond give 0.75 + 0.25 * 0.8 *
                    // 0.5 = 0.85.
                    blocked[here] = 1 - clearness + clearness * kept * blocked[here + step];
                    total[here] += blocked[here];
                }
            }
        }
    }

    /// Blurs, but not through walls.
    void Soften(Field<float>& values, int rounds) const {
        Field<float> next = values;
        const int count = static_cast<int>(values.size());
        for (int pass = 0; pass < rounds * 3; ++pass) {
            const int step = m_stride[pass % 3];
            for (int i = step; i < count - step; ++i) {
                // Neighbours count by their clearness, so an opaque one adds nothing. The small
                // addition avoids dividing by 0 where all three are opaque; such a cell keeps its
                // value.
                const float before = m_clearness[i - step], own = m_clearness[i] + 1e-3f, after = m_clearness[i + step];
                next[i] =
                    (values[i - step] * before + values[i] * own + values[i + step] * after) / (before + own + after);
            }
            values.swap(next);
        }
    }

    /// Each cell takes its light from the three neighbours that are nearer the lamp, which makes shadows soft.
    void Shine(const BakedLamp& lamp, Field<float>& passing, Field<Vec3>& light) const {
        const Cell center(glm::floor(ToGrid(lamp.pose.position)));
        if (!Holds(center) || lamp.range <= 0) return;
        const int reach = static_cast<int>(lamp.range / m_grid.cellSize) + 1;
        const Cell low = glm::max(center - reach, 0), high = glm::min(center + reach, m_grid.size - 1);
        // Walks from the lamp up to `high`, then from just below the lamp down to `low`: with the
        // lamp at 5 between 3 and 7, that is 5, 6, 7, 4, 3. `PassOn` reads cells nearer the lamp,
        // so they must come first.
        const auto outwards = [&](int axis, int i) {
            return i < center[axis] ? i - 1 : i < high[axis] ? i + 1 : center[axis] - 1;
        };
        const Vec3 axis = lamp.pose.rotation * Axis::Forward;
        for (int z = center.z; z >= low.z; z = outwards(2, z)) {
            for (int y = center.y; y >= low.y; y = outwards(1, y)) {
                for (int x = center.x; x >= low.x; x = outwards(0, x)) {
                    const Cell cell(x, y, z);
                    // Has to come before the test that skips cells: cells further out read what
                    // this stores, and `passing` may still hold an earlier lamp's values.
                    const float arriving = PassOn(cell, cell - center, passing);
                    const Vec3 ray = m_grid.origin + (Vec3(cell) + 0.5f) * m_grid.cellSize - lamp.pose.position;
                    const float used = glm::dot(ray, ray) / (lamp.range * lamp.range);
                    if (used >= 1 || arriving < 1e-3f) continue;
                    const float cone = Clamp01(glm::dot(Normalized(ray), axis) * lamp.coneRamp.x + lamp.coneRamp.y);
                    light[Index(cell)] += lamp.radiance * (arriving * cone * (1 - used) * (1 - used) / (1 + 8 * used));
                }
            }
        }
    }

    float PassOn(Cell cell, Cell fromLamp, Field<float>& passing) const {
        const int here = Index(cell);
        const Vec3 weights = glm::abs(fromLamp);
        // Takes in the 27 cells around the lamp, corners included (squared distance 3 against
        // 3.24), but not two cells along an axis (4).
        if (glm::dot(weights, weights) < LampHousingCells * LampHousingCells) return passing[here] = 1;
        // A cell 3 along x and 1 along y from the lamp takes three quarters from its x neighbour
        // and one quarter from its y neighbour. Level with the lamp on an axis, the step is 0 and
        // reads the cell's own old value, which a weight of 0 cancels.
        const Cell back = glm::sign(fromLamp) * m_stride;
        const Vec3 upstream(passing[here - back.x], passing[here - back.y], passing[here - back.z]);
        const float arriving = glm::dot(weights, upstream) / (weights.x + weights.y + weights.z);
        // Its own clearness dims what a cell hands on, not what it returns, so the face of a wall
        // is lit while the cells behind it are dark.
        passing[here] = arriving * m_clearness[here];
        return arriving;
    }

    const LightVolume& m_grid;
    Cell m_stride;
    Field<float> m_clearness;
};

LightVolume GridOver(const Bounds& bounds) {
    const Vec3 extent = glm::max(bounds.Size(), 1.0f);
    LightVolume grid;
    grid.cellSize = std::max(std::cbrt(extent.x * extent.y * extent.z / MostCells), FinestCell);
    // The odd margin keeps surfaces at round coordinates off the borders between cells.
    grid.origin = bounds.min - grid.cellSize * 2.37f;
    // Of the five extra cells, 2.37 lie before the bounds and more than 1.63 after them, which
    // keeps surfaces within the bounds out of the outermost layer.
    grid.size = Cell(extent / grid.cellSize) + 5;
    return grid;
}

}  // namespace

LightVolume LightVolume::Bake(const Bounds& bounds, std::span<const MeshData* const> occluders,
                              std::span<const BakedLamp> lamps) {
    LightVolume volume = GridOver(bounds);
    Baker baker(volume);
    for (const MeshData* mesh : occluders) baker.AddOccluder(*mesh);
    // The passes write to fields of their own, so they need no lock. The futures are declared
    // after the baker and wait when destroyed, so it outlives the work even if this thread throws.
    auto skyWork = std::async(std::launch::async, [&] { return baker.SkyOpenness(); });
    auto lampWork = std::async(std::launch::async, [&] { return baker.LampLight(lamps); });
    const Field<float> contact = baker.ContactOpenness();
    const Field<float> sky = skyWork.get();
    const Field<Vec3> light = lampWork.get();

    // Copies the unlit, open cell of a new volume everywhere; the loops below leave the outermost
    // layer that way.
    volume.cells.resize(contact.size(), volume.cells.front());
    for (int z = 1; z < volume.size.z - 1; ++z) {
        for (int y = 1; y < volume.size.y - 1; ++y) {
            for (int x = 1, i = (z * volume.size.y + y) * volume.size.x + 1; x < volume.size.x - 1; ++x, ++i) {
                const Vec4 value(glm::sqrt(light[i] / BrightestLight), contact[i] * sky[i]);
                // Adding 0.5 rounds, as the conversion to bytes cuts off. Light of 1 is stored as
                // sqrt(1 / 4) * 255, or 128; from 4 upwards it stays at 255.
                volume.cells[i] = glm::min(value, 1.0f) * 255.0f + 0.5f;
            }
        }
    }
    return volume;
}

}  // namespace cw
