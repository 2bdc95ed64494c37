#pragma once

// The shapes of docs/models.md, each about its own origin.

#include <optional>

#include "platform/geometry/outline.h"

namespace cw {

struct Corner {
    Vec3 position;
    Vec3 normal;
    Vec3 uAxis, vAxis;  ///< The directions in which the texture runs.
    Vec2 uv2;
    /// In metres. A flat face has none: it takes them from where it ends up, and so continues its neighbours'.
    std::optional<Vec2> uv;
};

/// Three corners to a triangle, in either order: their normals tell which side is outside.
using Triangles = std::vector<Corner>;

/// A rectangle in x and y that faces -z.
/// Only `part` of it, a rectangle [u0, v0, u1, v1] of its second texture coordinates, with the coordinates that it has
/// in the whole quad.
Triangles Quad(Vec2 size, IVec2 cells, Vec4 part = {0, 0, 1, 1});
Triangles Box(Vec3 size, float bevel);
/// Turns a profile of (radius, y) about y, through an arc that is centred on -z. A rising profile faces outwards.
Triangles Lathe(std::span<const Edge> profile, int sides, float arcDegrees);
/// Sweeps a profile of (z, y) along x. A rising profile faces -z.
Triangles Sheet(std::span<const Edge> profile, float width);
/// Gives an outline in x and y a depth. Nothing when the outline cannot be filled.
Triangles Extrusion(Outline outline, float depth, float bevel, float creaseDegrees);
Triangles Tube(const std::vector<Vec3>& path, Ends ends, float radius, int sides);

std::vector<Edge> CylinderProfile(float bottomRadius, float topRadius, float height, float bevel);
/// A sphere's, when the height is no more than twice the radius.
std::vector<Edge> CapsuleProfile(float radius, float height, int sides);
std::vector<Edge> TorusProfile(float radius, float thickness, int sides);

}  // namespace cw
