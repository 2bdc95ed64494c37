/*
 * Builds each shape as a plain list of triangles, three corners apiece, with normals, texture
 * directions and texture coordinates. Most surfaces come from `AddGrid`, which asks a callback for
 * the corner at each grid point and splits the cells into triangles. Round shapes take two steps:
 * a profile function makes edges with normals and running distances, then `Lathe` turns them about
 * y, while `Sheet` sweeps such edges along x. Corners are repeated, not shared, so neighbouring
 * faces can differ in normal and texture at the same point.
 */
#include "platform/geometry/shapes.h"

namespace cw {
namespace {

constexpr float NoCreases = 180;

void AddPolygon(Triangles& triangles, std::initializer_list<Corner> corners) {
    const Corner* fan = corners.begin();
    // Four corners give the triangles 0 1 2 and 0 2 3, so the polygon has to be convex.
    for (size_t i = 2; i < corners.size(); ++i) triangles.insert(triangles.end(), {fan[0], fan[i - 1], fan[i]});
}

template <class CornerAt>
void AddGrid(Triangles& triangles, IVec2 cells, CornerAt at) {
    for (int y = 0; y < cells.y; ++y) {
        for (int x = 0; x < cells.x; ++x)
            AddPolygon(triangles, {at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1)});
    }
}

/// A corner of a flat face whose texture stands upright when seen from outside.
Corner Flat(Vec3 position, Vec3 faceNormal, Vec2 uv2 = {}) {
    // For a face that looks straight up or down the cross product with up vanishes, so x stands
    // in. A face towards -z gets u to the right and v upwards.
    const Vec3 u = std::abs(faceNormal.y) > 0.999f ? Axis::Right : glm::normalize(glm::cross(faceNormal, Axis::Up));
    return {position, faceNormal, u, glm::cross(u, faceNormal), uv2};
}

/// A point of a unit circle, from below by way of the right.
Vec2 OnCircle(float turns) {
    // A turn of 0 gives (0, -1), a quarter (1, 0) and a half (0, 1).
    return {std::sin(turns * 2 * Pi), -std::cos(turns * 2 * Pi)};
}

float Fraction(int step, int steps) {
    return static_cast<float>(step) / static_cast<float>(steps);
}

/// A box has three points for each of its corners, one on each face that meets there.
struct BoxPoints {
    Vec3 size;
    float bevel;

    /// The point on the face across `axis`, in a polygon that faces `facing` and is painted with the face across
    /// `home`.
    Corner At(Vec3 signs, int axis, Vec3 facing, int home) const {
        // Starts at the corner of a box that is smaller by the bevel all round, then moves out to
        // one face. With a size of 1 and a bevel of 0.1, the positive corner on the x face is
        // (0.5, 0.4, 0.4).
        Vec3 position = signs * (size / 2.0f - bevel);
        position += Normal(signs, axis) * bevel;
        const Corner face = Flat(position, Normal(signs, home));
        const Vec2 inFace = Vec2(glm::dot(position / size, face.uAxis), glm::dot(position / size, face.vAxis)) + 0.5f;
        // The second coordinates form three columns, one for each axis, and two rows, negative
        // sides below. The +x face therefore fills u from 0 to 1/3 and v from 1/2 to 1, and a
        // bevel painted with it takes up the margin that the inset face leaves.
        Corner corner = Flat(position, facing, (Vec2(home, signs[home] > 0) + inFace) / Vec2(3, 2));
        // With the faces' own normals, a single strip shades like a rounded edge.
        corner.normal = Normal(signs, axis);
        return corner;
    }

    static Vec3 Normal(Vec3 signs, int axis) {
        Vec3 normal(0);
        normal[axis] = signs[axis];
        return normal;
    }
};

void AddBoxBevels(Triangles& triangles, const BoxPoints& box) {
    for (int i = 0; i < 8; ++i) {
        const Vec3 signs(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vec3 out = glm::normalize(signs);
        AddPolygon(triangles, {box.At(signs, 0, out, 0), box.At(signs, 1, out, 0), box.At(signs, 2, out, 0)});
        for (int along = 0; along < 3; ++along) {
            // An edge is built only from its negative end, which gives each of the 12 edges once:
            // four for each axis.
            if (signs[along] > 0) continue;
            Vec3 far = signs;
            far[along] = 1;
            const int a = (along + 1) % 3, b = (along + 2) % 3;
            // The two signs along the edge cancel, which leaves the diagonal between the two faces
            // that meet there.
            const Vec3 facing = glm::normalize(signs + far);
            AddPolygon(triangles, {box.At(signs, a, facing, a), box.At(signs, b, facing, a), box.At(far, b, facing, a),
                                   box.At(far, a, facing, a)});
        }
    }
}

/// The two faces lie side by side in the upper half of the second texture coordinates.
void AddExtrusionFaces(Triangles& triangles, const Outline& outline, float depth) {
    Bounds bounds;
    for (Vec2 point : outline) bounds.Include(Vec3(point, 0));
    for (const auto& triangle : Triangulate(outline)) {
        for (float side : {-1.0f, 1.0f}) {
            for (Vec2 point : triangle) {
                const Vec2 within = (point - Vec2(bounds.min)) / Vec2(bounds.Size()) / 2.0f;
                // The face at -z takes u from 0 to 0.5. The other is mirrored into 1 down to 0.5,
                // because x runs the opposite way when seen from behind.
                const Vec2 uv2(side < 0 ? within.x : 1 - within.x, 0.5f + within.y);
                triangles.push_back(Flat(Vec3(point, side * depth / 2), Axis::Forward * side, uv2));
            }
        }
    }
}

}  // namespace

Triangles Quad(Vec2 size, IVec2 cells, Vec4 part) {
    Triangles triangles;
    AddGrid(triangles, cells, [&](int x, int y) {
        // The position below follows from this coordinate, so a part stays where it lies in the
        // whole quad: the part {0.5, 0, 1, 1} of a quad 2 wide covers x from 0 to 1.
        const Vec2 uv2 = Vec2(part) + (Vec2(part.z, part.w) - Vec2(part)) * Vec2(x, y) / Vec2(cells);
        return Flat(Vec3((uv2 - 0.5f) * size, 0), -Axis::Forward, uv2);
    });
    return triangles;
}

Triangles Box(Vec3 size, float bevel) {
    // A larger bevel would push the inset corners past the middle of the box and turn its faces
    // inside out.
    const BoxPoints box{size, std::min({bevel, size.x / 2, size.y / 2, size.z / 2})};
    Triangles triangles;
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        AddGrid(triangles, {1, 1}, [&](int a, int b) {
            Vec3 signs;
            signs[axis] = face % 2 ? 1 : -1;
            signs[(axis + 1) % 3] = a ? 1 : -1;
            signs[(axis + 2) % 3] = b ? 1 : -1;
            return box.At(signs, axis, BoxPoints::Normal(signs, axis), axis);
        });
    }
    if (bevel > 0) AddBoxBevels(triangles, box);
    return triangles;
}

Triangles Lathe(std::span<const Edge> profile, int sides, float arcDegrees) {
    float widest = 0;
    for (const Edge& edge : profile) widest = std::max({widest, edge.from.point.x, edge.to.point.x});

    Triangles triangles;
    for (const Edge& edge : profile) {
        AddGrid(triangles, {sides, 1}, [&](int side, int row) {
            const Edge::End& end = row ? edge.to : edge.from;
            // Half the arc lies to either side of 0, where `OnCircle` points to -z. An arc of 180
            // runs from -0.25 to 0.25 turns.
            const float turns = (Fraction(side, sides) - 0.5f) * arcDegrees / 360;
            const Vec3 out(OnCircle(turns).x, 0, OnCircle(turns).y);
            const Vec3 position = out * end.point.x + Axis::Up * end.point.y;
            const Vec3 normal = out * end.normal.x + Axis::Up * end.normal.y;
            const Vec2 uv2(Fraction(side, sides), end.distance / profile.back().to.distance);
            // A level edge makes a flat cap or ring, so its texture runs straight along x and z
            // and it gets no `uv` in metres.
            if (edge.from.point.y == edge.to.point.y) return Corner{position, normal, Axis::Right, Axis::Forward, uv2};
            const Vec3 u = glm::cross(out, Axis::Up);
            // The metres round the shape are measured at the widest radius for every height, so
            // the texture's columns narrow with the shape and do not slant. For a full turn at 0.5
            // they run from -1.57 to 1.57.
            return Corner{position, normal, u, glm::cross(u, normal), uv2, Vec2(turns * 2 * Pi * widest, end.distance)};
        });
    }
    return triangles;
}

Triangles Sheet(std::span<const Edge> profile, float width) {
    Triangles triangles;
    for (const Edge& edge : profile) {
        AddGrid(triangles, {1, 1}, [&](int column, int row) {
            const Edge::End& end = row ? edge.to : edge.from;
            const Vec3 position(column ? width / 2 : -width / 2, end.point.y, end.point.x);
            // Negated because an edge's normal lies to its right in (z, y): a profile that rises
            // then faces -z, and one that runs towards +z faces up.
            const Vec3 normal(0, -end.normal.y, -end.normal.x);
            const Vec2 uv2(column, end.distance / profile.back().to.distance);
            return Corner{
                position, normal, Axis::Right, glm::cross(Axis::Right, normal), uv2, Vec2(position.x, end.distance)};
        });
    }
    return triangles;
}

Triangles Extrusion(Outline outline, float depth, float bevel, float creaseDegrees) {
    // `Inset`, the triangulation and the outward normals all depend on an anticlockwise outline.
    if (SignedArea(outline) < 0) std::ranges::reverse(outline);
    bevel = std::min(bevel, depth / 2);
    const Outline face = Inset(outline, bevel);
    Triangles triangles;
    AddExtrusionFaces(triangles, face, depth);
    if (triangles.empty()) return {};

    const std::vector<Edge> edges = EdgesOf(outline, Ends::Closed, creaseDegrees);
    const float wall = depth / 2 - bevel;
    // Three rows: bevel, wall, bevel. A depth of 0.2 with a bevel of 0.02 gives -0.1, -0.08, 0.08
    // and 0.1; without a bevel the outer rows have no height.
    const std::array levels{-depth / 2, -wall, wall, depth / 2};
    for (size_t i = 0; i < edges.size(); ++i) {
        AddGrid(triangles, {1, 3}, [&](int column, int row) {
            const Edge::End& end = column ? edges[i].to : edges[i].from;
            const float z = levels[row];
            const bool onFace = bevel > 0 && (row == 0 || row == 3);
            const Vec3 along(-end.normal.y, end.normal.x, 0);
            const Vec3 normal = onFace ? Vec3(0, 0, glm::sign(z)) : Vec3(end.normal, 0);
            // The edge's index also serves as an index into `face`. That works because `Inset`
            // returns one point for each point of the outline, and it needs neighbouring points
            // far enough apart that `EdgesOf` leaves no edge out.
            const Vec3 position(onFace ? face[(i + column) % face.size()] : end.point, z);
            const Vec2 uv2(end.distance / edges.back().to.distance, (z / depth + 0.5f) / 2);
            return Corner{position, normal, along, glm::cross(normal, along), uv2, Vec2(end.distance, z)};
        });
    }
    return triangles;
}

Triangles Tube(const std::vector<Vec3>& path, Ends ends, float radius, int sides) {
    struct Ring {
        Pose pose;
        float distance;
    };
    const int count = std::ssize(path);
    const bool closed = ends == Ends::Closed;
    const auto point = [&](int i) { return path[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    std::vector<Ring> rings;
    // A closed path gets one more ring at its first point, so that the last stretch has a wall and
    // the distance covers the whole loop.
    for (int i = 0; i < count + closed; ++i) {
        const Vec3 heading = Normalized(point(i + 1) - point(i - 1));
        // Each ring turns as little as it can from the last, so that the tube does not twist.
        const Ring last = i ? rings.back() : Ring{{point(0), Quat()}, 0};
        const Quat rotation = FromToRotation(last.pose.rotation * Axis::Forward, heading) * last.pose.rotation;
        rings.push_back({{point(i), rotation}, last.distance + glm::distance(last.pose.position, point(i))});
    }

    const auto wallAt = [&](int side, int index) {
        const Ring& ring = rings[index];
        const Vec3 out = ring.pose.rotation * Vec3(OnCircle(Fraction(side, sides)), 0);
        const Vec3 heading = ring.pose.rotation * Axis::Forward;
        const Vec2 uv2(ring.distance / rings.back().distance, Fraction(side, sides));
        return Corner{ring.pose.position + out * radius, out, heading,
                      glm::cross(heading, out),          uv2, Vec2(ring.distance, uv2.y * 2 * Pi * radius)};
    };
    Triangles triangles;
    AddGrid(triangles, {sides, std::ssize(rings) - 1}, wallAt);
    if (closed) return triangles;
    for (int end : {0, count - 1}) {
        const Vec3 facing = rings[end].pose.rotation * Vec3(0, 0, end ? 1 : -1);
        // The whole cap takes the second coordinates of a single point on the rim, so it uses no
        // room of its own there.
        const auto rim = [&](int side) { return Flat(wallAt(side, end).position, facing, wallAt(0, end).uv2); };
        for (int side = 2; side < sides; ++side) AddPolygon(triangles, {rim(0), rim(side - 1), rim(side)});
    }
    return triangles;
}

std::vector<Edge> CylinderProfile(float bottomRadius, float topRadius, float height, float bevel) {
    // Keeps the bevelled points from crossing the axis or the middle height. A cone, with one
    // radius of 0, thus has no bevel.
    bevel = std::min({bevel, bottomRadius, topRadius, height / 2});
    const float y = height / 2;
    const Outline outline{
        {0, -y}, {bottomRadius - bevel, -y}, {bottomRadius, bevel - y}, {topRadius, y - bevel}, {topRadius - bevel, y},
        {0, y}};
    // With a bevel, neighbouring edges share normals, and the longer caps and wall outweigh the
    // narrow strip, which shades as a rounded rim. Without one, the strip's edges have no length
    // and are dropped, and the rim stays hard.
    return EdgesOf(outline, Ends::Open, bevel > 0 ? NoCreases : 0);
}

std::vector<Edge> CapsuleProfile(float radius, float height, int sides) {
    const int steps = std::max(sides / 4, 2);
    const float straight = std::max(height / 2 - radius, 0.0f);
    std::vector<Edge> edges;
    Edge::End last{{0, -straight - radius}, {0, -1}, 0};
    for (int i = 1; i <= 2 * steps + 1; ++i) {
        const bool upper = i > steps;
        // This step is the straight wall: it repeats the normal of the step before, a quarter
        // turn, but at the upper height. With 16 sides there are 4 steps to a quarter, hence 9
        // edges, or 8 for a sphere.
        if (i == steps + 1 && straight == 0) continue;
        const Vec2 normal = OnCircle(Fraction(i - upper, 4 * steps));
        const Vec2 point = normal * radius + Vec2(0, upper ? straight : -straight);
        edges.push_back({last, {point, normal, last.distance + glm::distance(last.point, point)}});
        last = edges.back().to;
    }
    return edges;
}

std::vector<Edge> TorusProfile(float radius, float thickness, int sides) {
    Outline circle;
    // Runs anticlockwise from the lowest point, so the normals point out of the ring's body.
    // `thickness` is that body's radius, not its full width.
    for (int i = 0; i < sides; ++i) circle.push_back(Vec2(radius, 0) + OnCircle(Fraction(i, sides)) * thickness);
    return EdgesOf(circle, Ends::Closed, NoCreases);
}

}  // namespace cw
