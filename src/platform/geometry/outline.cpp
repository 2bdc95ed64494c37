/*
 * Rounds and smooths lines of points, measures and insets closed ones, and turns them into edges
 * with normals or into triangles. The functions share no state and reach neighbouring points
 * through `At`, which wraps round a closed line and stops at the ends of an open one. Direction
 * matters: normals lie to the right of travel, so outside an anticlockwise outline, and `Inset`
 * and `Triangulate` rely on that direction. `SignedArea` lets a caller find out whether to reverse
 * an outline first.
 */
#include "platform/geometry/outline.h"

namespace cw {
namespace {

constexpr int StepsPerCorner = 4;
constexpr int StepsPerSplineSpan = 5;
constexpr float Tiny = 1e-6f;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

Vec2 RightOf(Vec2 direction) {
    return {direction.y, -direction.x};
}

template <class Point>
const Point& At(const std::vector<Point>& points, int index, Ends ends) {
    // With four points, index -1 gives point 3 when closed and point 0 when open. The list must
    // not be empty, since neither the remainder nor the clamp has an answer then.
    const int count = std::ssize(points);
    return points[ends == Ends::Closed ? (index + count) % count : std::clamp(index, 0, count - 1)];
}

int SpanCount(size_t points, Ends ends) {
    return static_cast<int>(points) - (ends == Ends::Open);
}

bool Encloses(const std::array<Vec2, 3>& triangle, Vec2 point) {
    // `Triangulate` searches a list that includes the ear's own corners, so a point equal to a
    // corner must not count. A point on a side does count.
    if (std::ranges::find(triangle, point) != triangle.end()) return false;
    const auto [a, b, c] = triangle;
    return Cross(b - a, point - a) >= 0 && Cross(c - b, point - b) >= 0 && Cross(a - c, point - c) >= 0;
}

}  // namespace

std::vector<Edge> EdgesOf(const Outline& outline, Ends ends, float creaseDegrees) {
    const auto run = [&](int i) { return At(outline, i + 1, ends) - At(outline, i, ends); };
    // The longer edge has more say, so that a flat side stays flat beside a small curve.
    const auto normalBetween = [&](Vec2 own, Vec2 other) {
        // At the ends of an open line the other edge has no length, so the end keeps its own
        // edge's normal. A crease angle of 0 makes every corner hard, because the comparison is
        // strict.
        const bool smooth = glm::length(other) > Tiny && AngleBetween(Vec3(own, 0), Vec3(other, 0)) < creaseDegrees;
        return glm::normalize(RightOf(smooth ? own + other : own));
    };

    std::vector<Edge> edges;
    float distance = 0;
    for (int i = 0; i < SpanCount(outline.size(), ends); ++i) {
        const float length = glm::length(run(i));
        // So short an edge has no usable direction, so the result can hold fewer edges than the
        // outline has spans.
        if (length < Tiny) continue;
        edges.push_back({{outline[i], normalBetween(run(i), run(i - 1)), distance},
                         {At(outline, i + 1, ends), normalBetween(run(i), run(i + 1)), distance + length}});
        distance += length;
    }
    return edges;
}

template <class Point>
std::vector<Point> RoundCorners(const std::vector<Point>& points, float radius, Ends ends) {
    std::vector<Point> rounded;
    const auto add = [&](Point point) {
        if (rounded.empty() || glm::distance(rounded.back(), point) > Tiny) rounded.push_back(point);
    };
    for (int i = 0; i < std::ssize(points); ++i) {
        const Point corner = points[i];
        const Point back = At(points, i - 1, ends) - corner, ahead = At(points, i + 1, ends) - corner;
        // At most half of each side, so that the curves at its two ends do not overlap: a radius
        // of 1 on a side of 1.2 reaches 0.6. The ends of an open line have no reach and stay in
        // place.
        const float reach = std::min({radius, glm::length(back) / 2, glm::length(ahead) / 2});
        if (reach < Tiny) {
            add(corner);
            continue;
        }
        const Point start = corner + glm::normalize(back) * reach, end = corner + glm::normalize(ahead) * reach;
        for (int step = 0; step <= StepsPerCorner; ++step) {
            const float t = static_cast<float>(step) / StepsPerCorner;
            add(Lerp(Lerp(start, corner, t), Lerp(corner, end, t), t));
        }
    }
    if (ends == Ends::Closed && rounded.size() > 1 && glm::distance(rounded.front(), rounded.back()) <= Tiny) {
        rounded.pop_back();
    }
    return rounded;
}

template std::vector<Vec2> RoundCorners(const std::vector<Vec2>&, float, Ends);
template std::vector<Vec3> RoundCorners(const std::vector<Vec3>&, float, Ends);

std::vector<Vec3> SplineThrough(const std::vector<Vec3>& points, Ends ends) {
    if (points.size() < 3) return points;
    std::vector<Vec3> curve;
    for (int i = 0; i < SpanCount(points.size(), ends); ++i) {
        const Vec3 from = points[i], to = At(points, i + 1, ends);
        const float handle = glm::distance(from, to) / 3;
        const Vec3 leave = from + Normalized(to - At(points, i - 1, ends)) * handle;
        const Vec3 arrive = to - Normalized(At(points, i + 2, ends) - from) * handle;
        // Stops short of t = 1, which is the next span's first point. Four points give 20 points
        // when closed, and 15 plus the last one when open.
        for (int step = 0; step < StepsPerSplineSpan; ++step) {
            const float t = static_cast<float>(step) / StepsPerSplineSpan, s = 1 - t;
            curve.push_back(s * s * s * from + 3 * s * s * t * leave + 3 * s * t * t * arrive + t * t * t * to);
        }
    }
    if (ends == Ends::Open) curve.push_back(points.back());
    return curve;
}

float SignedArea(const Outline& outline) {
    float twice = 0;
    for (int i = 0; i < std::ssize(outline); ++i) twice += Cross(outline[i], At(outline, i + 1, Ends::Closed));
    return twice / 2;
}

Outline Inset(const Outline& outline, float distance) {
    constexpr float SharpestMitre = 0.25f;
    Outline inner;
    for (int i = 0; i < std::ssize(outline); ++i) {
        const Vec2 before = glm::normalize(RightOf(outline[i] - At(outline, i - 1, Ends::Closed)));
        const Vec2 after = glm::normalize(RightOf(At(outline, i + 1, Ends::Closed) - outline[i]));
        // At a right angle the dot product is 0 and the corner moves by the sum of both normals,
        // 1.41 times the distance, which shifts each side by exactly the distance. The lower limit
        // keeps a sharp spike from shooting far across the outline.
        const float mitre = std::max(1 + glm::dot(before, after), SharpestMitre);
        inner.push_back(outline[i] - (before + after) * distance / mitre);
    }
    return inner;
}

std::vector<std::array<Vec2, 3>> Triangulate(Outline outline) {
    std::vector<std::array<Vec2, 3>> triangles;
    for (int i = 0; outline.size() >= 3;) {
        // A whole round without an ear to cut means that the outline cannot be filled, so the
        // triangles found so far are dropped too.
        if (i == std::ssize(outline)) return {};
        const std::array ear{At(outline, i - 1, Ends::Closed), outline[i], At(outline, i + 1, Ends::Closed)};
        const float turn = Cross(glm::normalize(ear[1] - ear[0]), glm::normalize(ear[2] - ear[1]));
        // Written as a negation so that the NaN from two equal points also counts as straight;
        // such a point is removed without a triangle.
        const bool straight = !(std::abs(turn) > 1e-4f);
        if (!straight && (turn < 0 || std::ranges::any_of(outline, [&](Vec2 p) { return Encloses(ear, p); }))) {
            ++i;
            continue;
        }
        if (!straight) triangles.push_back(ear);
        outline.erase(outline.begin() + i);
        i = 0;
    }
    return triangles;
}

}  // namespace cw
