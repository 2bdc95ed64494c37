#pragma once

// Space is in metres and left-handed: x right, y up, z forward. Angles are in degrees unless a name says otherwise.

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <limits>
#include <numbers>

namespace cw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;
using Quat = glm::quat;  ///< The identity by default. Its constructor takes w first.

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

namespace Axis {
inline const Vec3 Right{1, 0, 0};
inline const Vec3 Up{0, 1, 0};
inline const Vec3 Forward{0, 0, 1};
}  // namespace Axis

constexpr float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// Never leaves the range from `a` to `b`.
template <class T>
constexpr T Lerp(const T& a, const T& b, float t) {
    return a + (b - a) * Clamp01(t);
}

/// Where `value` lies between `a` and `b`, from 0 to 1; 0 when the two are equal.
constexpr float InverseLerp(float a, float b, float value) {
    return a == b ? 0 : Clamp01((value - a) / (b - a));
}

float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);

/// Zero for a vector too short to have a direction.
Vec3 Normalized(Vec3 vector);
Vec3 ProjectOnPlane(Vec3 vector, Vec3 unitNormal);
float AngleBetween(Vec3 a, Vec3 b);
float AngleBetween(Quat a, Quat b);

/// Turns about z, then x, then y. Positive x looks down, positive y looks right.
Quat Euler(Vec3 degrees);
/// The inverse of `Euler`, each angle from 0 up to 360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// Turns z onto `forward`, with y as near to `up` as can be. The identity when `forward` is zero.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);
/// The shortest turn from one direction to another.
Quat FromToRotation(Vec3 from, Vec3 to);
/// Along the shorter arc; `t` is clamped.
Quat Slerp(Quat a, Quat b, float t);

struct Pose {
    Vec3 position;
    Quat rotation;

    Vec3 operator*(Vec3 point) const { return position + rotation * point; }
    Pose operator*(const Pose& local) const { return {*this * local.position, rotation * local.rotation}; }
    Pose Inverse() const;
    Mat4 Matrix(Vec3 scale = Vec3(1)) const;
};

struct Ray {
    Vec3 origin;
    Vec3 direction = Axis::Forward;  ///< Of unit length.

    Vec3 At(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box; empty until it includes a point.
struct Bounds {
    Vec3 min{Infinity};
    Vec3 max{-Infinity};

    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    bool Contains(Vec3 point) const;
    void Include(Vec3 point);
    /// The smallest box that holds this one after the transformation.
    Bounds Transformed(const Mat4& matrix) const;
};

/// Red, green and blue as they are displayed (sRGB) and straight alpha, each from 0 to 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static const Color Black, White, Clear;

    static Color From(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
    Vec3 Rgb() const { return {r, g, b}; }
    Vec4 Rgba() const { return {r, g, b, a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};

inline Color Lerp(const Color& a, const Color& b, float t) {
    return Color::From(Lerp(a.Rgba(), b.Rgba(), t));
}

}  // namespace cw

template <glm::length_t N, class T>
struct fmt::formatter<glm::vec<N, T>> : fmt::formatter<T> {
    auto format(const glm::vec<N, T>& vector, format_context& context) const {
        for (glm::length_t i = 0; i < N; ++i) {
            fmt::format_to(context.out(), "{}", i == 0 ? "(" : ", ");
            fmt::formatter<T>::format(vector[i], context);
        }
        return fmt::format_to(context.out(), ")");
    }
};
