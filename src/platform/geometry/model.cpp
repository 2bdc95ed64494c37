/*
 * Builds one mesh from a model described as nested data. `ModelReader` walks the nodes, expands
 * mirrors, copies and rows, and loads other models by name; `Style` carries transforms, material
 * and texture settings down to each shape. `ReadShape` turns a shape's entry into triangles about
 * its own origin, and `Assembler` places these with the style, sorts them by material and merges
 * equal vertices. `Finish` comes last and joins the materials' indices into one list.
 */
#include "platform/geometry/model.h"

#include <unordered_map>

#include "platform/geometry/shapes.h"

namespace cw {
namespace {

constexpr int DeepestNesting = 32;
constexpr int MostSteps = 1024;
constexpr float DefaultCreaseDegrees = 35;

/// What a shape takes over from the groups around it.
struct Style {
    Mat4 matrix{1};
    std::string material;
    Vec4 color{1};
    Vec2 uvScale{1};
    Vec2 uv2Origin{0}, uv2Size{1};
    bool turnUv = false;
    bool fitUv = false;
    bool inside = false;
    int depth = 0;

    // Combines this style with a shape's own settings. Matrix, colour and UV scale multiply with
    // those around them, while the material and the switches are replaced by the innermost value
    // given.
    Style With(const DataNode& shape) const {
        Style style = *this;
        const Pose pose{shape.Get("position", Vec3()), shape.Get("rotation", Quat())};
        style.matrix *= pose.Matrix(shape.Get("scale", Vec3(1)));
        style.material = shape.Get("material", material);
        style.color *= shape.Get("color", Color::White).Rgba();
        style.uvScale *= shape.Get("uv_scale", Vec2(1));
        style.turnUv = shape.Get("uv_turn", turnUv);
        style.fitUv = shape.Get("uv_fit", fitUv);
        style.inside = shape.Get("inside", inside);
        const Vec4 area = shape.Get("uv2", Vec4(0, 0, 1, 1));
        // Areas nest, so the origin must be moved while `uv2Size` is still the outer size. Within
        // an outer area of 0.5 to 1 along u, an inner one of 0.5 to 1 gets the origin 0.5 + 0.5 *
        // 0.5 = 0.75 and the size 0.25.
        style.uv2Origin += Vec2(area) * uv2Size;
        style.uv2Size *= Vec2(area.z - area.x, area.w - area.y);
        // Every nested shape and every named model file passes through here, so a model that leads
        // back to itself soon hits the limit.
        if (++style.depth > DeepestNesting) shape.Fail("the model contains itself");
        return style;
    }
};

int Steps(const DataNode& shape, std::string_view key, int fallback, int fewest) {
    const int steps = shape.Get(key, fallback);
    if (steps < fewest || steps > MostSteps)
        shape.Fail(fmt::format("'{}' must be from {} to {}", key, fewest, MostSteps));
    return steps;
}

/// Thin things get by with fewer.
int Sides(const DataNode& shape, float radius) {
    // The defaults grow with the radius: 0.05 gives 12 sides and 1 gives 32. An explicit "sides"
    // wins, but must be from 3 to 1024.
    return Steps(shape, "sides", radius < 0.015f ? 8 : radius < 0.12f ? 12 : radius < 0.6f ? 20 : 32, 3);
}

template <class Point>
std::vector<Point> Points(const DataNode& shape, const DataNode& list, Ends ends) {
    std::vector<Point> points;
    for (const DataNode& point : list.Items()) points.push_back(point.As<Point>());
    points = RoundCorners(points, shape.Get("round", 0.0f), ends);
    // Checked after rounding, on the points that will really be used: an outline needs three and
    // an open line two.
    if (points.size() < (ends == Ends::Closed ? 3 : 2)) list.Fail("too few points");
    return points;
}

std::vector<Edge> Profile(const DataNode& shape, const DataNode& list) {
    return EdgesOf(Points<Vec2>(shape, list, Ends::Open), Ends::Open, shape.Get("crease", DefaultCreaseDegrees));
}

Triangles Turned(const DataNode& shape, std::span<const Edge> profile) {
    // The largest x serves as the radius that decides how many sides the turned shape gets.
    const Edge& widest = *std::ranges::max_element(profile, {}, [](const Edge& edge) { return edge.to.point.x; });
    return Lathe(profile, Sides(shape, widest.to.point.x), shape.Get("arc", 360.0f));
}

Triangles ReadBox(const DataNode& shape, const DataNode& value) {
    Bounds bounds;
    if (value.IsMap()) {
        value.AllowOnly({"from", "to"});
        // The bounds take in both corners, so "from" and "to" may be given in any order.
        for (const char* end : {"from", "to"}) bounds.Include(value[end].As<Vec3>());
    } else {
        // A plain size is centred on the origin: a size of 2 along x runs from -1 to 1.
        for (float side : {-0.5f, 0.5f}) bounds.Include(value.As<Vec3>() * side);
    }
    if (glm::any(glm::equal(bounds.min, bounds.max))) value.Fail("a box needs a size along every axis");
    Triangles box = Box(bounds.Size(), shape.Get("bevel", 0.0f));
    // `Box` knows only the size, so the corners are moved to the centre afterwards: from [0, 0, 0]
    // to [2, 1, 4] shifts them by [1, 0.5, 2].
    for (Corner& corner : box) corner.position += bounds.Center();
    return box;
}

Triangles ReadTube(const DataNode& shape, const DataNode& value) {
    const Ends ends = shape.Get("closed", false) ? Ends::Closed : Ends::Open;
    const std::vector<Vec3> points = Points<Vec3>(shape, value, ends);
    const auto radius = shape["radius"].As<float>();
    // What counts is whether "round" is present, not its value: even "round: 0" keeps the given
    // points and skips the spline.
    return Tube(shape.Find("round") ? points : SplineThrough(points, ends), ends, radius, Sides(shape, radius));
}

/// Nothing when `value` is not the entry that names a shape.
std::optional<Triangles> ReadShape(const DataNode& shape, const DataNode& value) {
    const std::string& kind = value.Key();
    if (kind == "box") return ReadBox(shape, value);
    if (kind == "tube") return ReadTube(shape, value);
    if (kind == "lathe") return Turned(shape, Profile(shape, value));
    if (kind == "sheet") return Sheet(Profile(shape, value), shape["width"].As<float>());
    if (kind == "quad") {
        const Vec4 part = shape.Get("part", Vec4(0, 0, 1, 1));
        // Stated as what must hold and then negated, so that a NaN, which fails every comparison,
        // is refused too.
        if (!(part.x >= 0 && part.x < part.z && part.z <= 1 && part.y >= 0 && part.y < part.w && part.w <= 1)) {
            shape["part"].Fail("a part runs from [u0, v0] to [u1, v1], within 0 to 1");
        }
        // Unlike "sides", a number of cells out of range is clamped to 1 to 1024 and not reported.
        return Quad(value.As<Vec2>(), glm::clamp(shape.Get("cells", IVec2(1)), 1, MostSteps), part);
    }
    if (kind == "extrude") {
        return Extrusion(Points<Vec2>(shape, value, Ends::Closed), shape["depth"].As<float>(), shape.Get("bevel", 0.0f),
                         shape.Get("crease", DefaultCreaseDegrees));
    }
    // Settings such as "color" or "bevel" end here, which tells `AddShape` that the entry is not a
    // shape.
    if (kind != "cylinder" && kind != "sphere" && kind != "capsule" && kind != "torus") return std::nullopt;

    const auto size = value.As<Vec2>();
    if (size.x <= 0 || size.y <= 0) value.Fail("sizes must be more than 0");
    // The cap of 12 applies to the ring's cross-section only: with "sides: 24" that gets 12, while
    // the turn round the axis gets 24.
    if (kind == "torus") return Turned(shape, TorusProfile(size.x, size.y, std::min(Sides(shape, size.y), 12)));
    if (kind != "cylinder") return Turned(shape, CapsuleProfile(size.x, size.y, Sides(shape, size.x)));
    return Turned(shape, CylinderProfile(size.x, shape.Get("top", size.x), size.y, shape.Get("bevel", 0.0f)));
}

/// Collects triangles by material, and lets them share equal vertices.
class Assembler {
public:
    // Expects a flat list with three corners to a triangle. Parts keep the order in which their
    // materials first appear.
    void Add(const Triangles& triangles, const Style& style) {
        auto part = std::ranges::find(m_parts, style.material, &Part::material);
        if (part == m_parts.end()) part = m_parts.insert(part, {style.material});
        // The inverse transpose keeps normals at right angles to surfaces that are scaled
        // unevenly.
        const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(style.matrix)));
        for (size_t i = 0; i < triangles.size(); i += 3) {
            Vertex a = Place(triangles[i], style, normalMatrix);
            Vertex b = Place(triangles[i + 1], style, normalMatrix);
            Vertex c = Place(triangles[i + 2], style, normalMatrix);
            const Vec3 area = glm::cross(b.position - a.position, c.position - a.position);
            const float longest =
                std::max(glm::distance(a.position, b.position), glm::distance(a.position, c.position));
            // Drops slivers and triangles collapsed to a line or point. The limit grows with the
            // square of the longer edge, so small shapes are judged like large ones: at length 1
            // the cross product must exceed 0.00001. The negated form drops NaN as well.
            if (!(glm::length(area) > longest * longest * 1e-5f)) continue;
            // Mirroring reverses the order of the corners, and `inside` reverses the normals.
            // Comparing the two restores the winding that `MeshData` promises, whatever the cause.
            if (glm::dot(area, a.normal + b.normal + c.normal) < 0) std::swap(b, c);
            for (const Vertex* vertex : {&a, &b, &c}) part->indices.push_back(IndexOf(*vertex));
        }
    }

    // Moves the mesh out, so it can be called only once. With 36 indices for the first material
    // and 12 for the second, the parts start at 0 and 36.
    MeshData Finish() {
        for (const Part& part : m_parts) {
            m_mesh.parts.push_back({part.material, static_cast<uint32_t>(m_mesh.indices.size()),
                                    static_cast<uint32_t>(part.indices.size())});
            m_mesh.indices.insert(m_mesh.indices.end(), part.indices.begin(), part.indices.end());
        }
        return std::move(m_mesh);
    }

private:
    struct Part {
        std::string material;
        std::vector<uint32_t> indices;
    };

    /// Hashes and compares the bytes.
    struct SameVertex {
        // Works only while `Vertex` is plain numbers without padding, whose bytes could differ
        // between equal vertices. 0.0 and -0.0 count as different here, which costs an extra
        // vertex at most.
        static std::string_view BytesOf(const Vertex& vertex) { return AsText(std::as_bytes(std::span(&vertex, 1))); }
        size_t operator()(const Vertex& vertex) const { return std::hash<std::string_view>()(BytesOf(vertex)); }
        bool operator()(const Vertex& a, const Vertex& b) const { return BytesOf(a) == BytesOf(b); }
    };

    static Vertex Place(const Corner& corner, const Style& style, const Mat3& normalMatrix) {
        const Mat3 linear(style.matrix);
        // From the inside a surface reads the other way round.
        const float side = style.inside ? -1 : 1;
        const Vec3 position = style.matrix * Vec4(corner.position, 1);
        const Vec3 normal = glm::normalize(normalMatrix * corner.normal) * side;
        Vec3 u = glm::normalize(linear * corner.uAxis) * side, v = glm::normalize(linear * corner.vAxis);
        const Vec2 uv2(style.inside ? 1 - corner.uv2.x : corner.uv2.x, corner.uv2.y);

        // By default the texture is projected flat along the surface's axes from the position in
        // the model, so it keeps its size whatever the shape's scale, and runs on across
        // neighbouring shapes that face the same way.
        Vec2 uv(glm::dot(position, u), glm::dot(position, v));
        // A corner's own UV does not grow with the shape, so it is multiplied by the average
        // scale: doubling every axis gives a determinant of 8 and a factor of 2.
        if (corner.uv) uv = *corner.uv * Vec2(side, 1) * std::cbrt(std::abs(glm::determinant(linear)));
        // This is still the shape's own 0 to 1; the area from the style is applied only to the
        // `uv2` that is returned.
        if (style.fitUv) uv = uv2;
        if (style.turnUv) {
            uv = {uv.y, uv.x};
            // The axes swap along with the coordinates, since the tangent below has to follow the
            // direction in which u grows.
            std::swap(u, v);
        }
        const Vec3 tangent = glm::normalize(ProjectOnPlane(u, normal));
        // Records on which side of the tangent v lies, which mirrored and turned textures can
        // reverse.
        const float handedness = glm::dot(glm::cross(normal, tangent), v) < 0 ? -1 : 1;
        return {
            position,   normal, Vec4(tangent, handedness), uv * style.uvScale, style.uv2Origin + uv2 * style.uv2Size,
            style.color};
    }

    uint32_t IndexOf(const Vertex& vertex) {
        // The next free index is offered for the vertex; if an equal one is known, its index is
        // kept and returned.
        const auto [entry, added] = m_indexOf.try_emplace(vertex, m_mesh.vertices.size());
        if (added) m_mesh.vertices.push_back(vertex);
        return entry->second;
    }

    MeshData m_mesh;
    std::vector<Part> m_parts;
    std::unordered_map<Vertex, uint32_t, SameVertex, SameVertex> m_indexOf;
};

class ModelReader {
public:
    ModelReader(const AssetFiles& files, Assembler& assembler) : m_files(files), m_assembler(assembler) {}

    // The order of the tests sets the nesting: a mirror reflects all the copies, and each copy is
    // repeated as a row. The methods remove their own key before calling back, or they would never
    // end.
    void Add(const DataNode& node, const Style& style) {
        // The blank map stands in for a shape, so that naming a file adds a level of depth.
        if (node.IsScalar()) return Add(ModelFile(node), style.With(node.Blank(DataNode::Kind::Map)));
        if (!node.IsMap()) {
            for (const DataNode& shape : node.Items()) Add(shape, style);
        } else if (node.Find("mirror")) {
            AddMirrored(node, style);
        } else if (node.Find("copies")) {
            AddCopies(node, style);
        } else if (node.Find("repeat")) {
            AddRow(node, style);
        } else {
            AddShape(node, style.With(node));
        }
    }

private:
    void AddShape(const DataNode& shape, const Style& style) {
        shape.AllowOnly({"box",    "quad",     "cylinder", "sphere", "capsule",  "torus",    "lathe",
                         "sheet",  "extrude",  "tube",     "group",  "model",    "position", "rotation",
                         "scale",  "material", "color",    "inside", "uv_scale", "uv_turn",  "uv_fit",
                         "uv2",    "bevel",    "cells",    "sides",  "arc",      "top",      "round",
                         "crease", "width",    "depth",    "radius", "closed",   "part"});
        int shapes = 0;
        for (const DataNode& entry : shape.Entries()) {
            if (entry.Key() == "group" || entry.Key() == "model") {
                Add(entry, style);
                ++shapes;
            } else if (const std::optional<Triangles> triangles = ReadShape(shape, entry)) {
                if (triangles->empty()) entry.Fail("the outline crosses itself, or its bevel is too wide");
                m_assembler.Add(*triangles, style);
                ++shapes;
            }
        }
        // Settings do not count, so a node with no shape fails as well as one with two.
        if (shapes != 1) shape.Fail("expected exactly one shape, such as 'box' or 'group'");
    }

    void AddMirrored(DataNode node, Style style) {
        const std::string axes = node["mirror"].Text();
        if (axes.empty() || axes.find_first_not_of("xyz") != std::string::npos) node.Fail("mirror takes x, y and z");
        // Takes one axis at a time: "xy" adds the node with "y" left, flips x and adds it again,
        // which makes four in all.
        node.Entry("mirror").SetText(axes.substr(1));
        if (axes.size() == 1) node.Erase("mirror");
        Add(node, style);
        // Negates a column of the surrounding matrix, before the node's own position is applied.
        // The reflection therefore goes through the origin of the group, not of the shape.
        style.matrix[axes[0] - 'x'] *= -1;
        Add(node, style);
    }

    void AddCopies(const DataNode& node, const Style& style) {
        DataNode common = node;
        common.Erase("copies");
        for (const DataNode& difference : node["copies"].Items()) {
            // Starts afresh from the common part, so that one copy's differences do not carry over
            // to the next.
            DataNode copy = common;
            if (difference.IsList()) {
                copy.Entry("position").Replace(difference);
            } else {
                copy.Merge(difference);
            }
            Add(copy, style);
        }
    }

    void AddRow(DataNode node, const Style& style) {
        // A copy, because the entry is erased from `node` two lines on.
        const DataNode repeat = node["repeat"];
        repeat.AllowOnly({"count", "offset", "turn"});
        node.Erase("repeat");
        // The fallback of 0 is below the minimum of 1, so a missing "count" is reported as out of
        // range.
        for (int i = 0, count = Steps(repeat, "count", 0, 1); i < count; ++i) {
            const auto step = static_cast<float>(i);
            Style moved = style;
            // Step 0 leaves the first one in place; an offset of 2 along x puts the next at 2 and
            // 4. The move comes before the node's own position, so "turn" swings it round the
            // group's origin.
            moved.matrix *=
                Pose{repeat.Get("offset", Vec3()) * step, Euler(repeat.Get("turn", Vec3()) * step)}.Matrix();
            Add(node, moved);
        }
    }

    const DataNode& ModelFile(const DataNode& name) {
        if (const auto known = m_models.find(name.Text()); known != m_models.end()) return known->second;
        Result<DataNode> file = m_files.ReadData(fmt::format("models/{}.yaml", name.Text()));
        if (!file) name.Fail(file.Message());
        // Callers hold this reference while nested models are loaded into the same map. `std::map`
        // never moves its entries, so it stays valid.
        return m_models[name.Text()] = std::move(*file);
    }

    const AssetFiles& m_files;
    Assembler& m_assembler;
    std::map<std::string, DataNode> m_models;
};

}  // namespace

MeshData BuildModel(const DataNode& model, const AssetFiles& files) {
    Assembler assembler;
    ModelReader(files, assembler).Add(model, {});
    return assembler.Finish();
}

}  // namespace cw
