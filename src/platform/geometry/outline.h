#pragma once

// Lines through points, from which shapes are turned, extruded and swept.

#include <array>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace cw {

using Outline = std::vector<Vec2>;

enum class Ends { Open, Closed };

/// A straight piece of an outline. Its normals point to the right of the way that the outline runs.
struct Edge {
    struct End {
        Vec2 point;
        Vec2 normal;
        float distance;  ///< Along the outline.
    };
    End from, to;
};

/// Edges that meet at less than `creaseDegrees` share a normal there.
std::vector<Edge> EdgesOf(const Outline& outline, Ends ends, float creaseDegrees);

/// Replaces each corner by a curve that begins up to `radius` before it.
template <class Point>
std::vector<Point> RoundCorners(const std::vector<Point>& points, float radius, Ends ends);

/// A smooth curve through all the points.
std::vector<Vec3> SplineThrough(const std::vector<Vec3>& points, Ends ends);

/// Positive for an outline that runs anticlockwise.
float SignedArea(const Outline& outline);

/// Moves each side of an anticlockwise outline inwards.
Outline Inset(const Outline& outline, float distance);

/// Fills an anticlockwise outline that does not cross itself; nothing for one that cannot be filled.
std::vector<std::array<Vec2, 3>> Triangulate(Outline outline);

}  // namespace cw
