/*
 * Vector, rotation, pose and box arithmetic on top of glm. `Normalized` underlies most of it: it
 * returns zero for a vector without a usable direction, and `LookRotation` tests for that zero to
 * choose a fallback instead of dividing by it. Rotations are built through `AngleAxis` or
 * normalized at the end, since `Pose::Inverse` relies on unit length.
 */
#include "platform/core/math.h"

namespace cw {
namespace {

constexpr float ShortestDirection = 1e-6f;

// Crosses with up, unless `unit` lies within about 26 degrees of the vertical, where that product
// would shrink towards zero.
Vec3 AnyPerpendicular(Vec3 unit) {
    return glm::normalize(glm::cross(std::abs(unit.y) < 0.9f ? Axis::Up : Axis::Forward, unit));
}

}  // namespace

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    return glm::distance(from, to) <= maxStep ? to : from + Normalized(to - from) * maxStep;
}

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > ShortestDirection ? vector / length : Vec3(0);
}

Vec3 ProjectOnPlane(Vec3 vector, Vec3 unitNormal) {
    return vector - unitNormal * glm::dot(vector, unitNormal);
}

float AngleBetween(Vec3 a, Vec3 b) {
    // Sine and cosine carry the same factor of both lengths, so the inputs need not be unit
    // vectors. Near 0 and 180 degrees this stays precise where an arc cosine would not.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

float AngleBetween(Quat a, Quat b) {
    const Quat turn = glm::conjugate(a) * b;
    // A quaternion and its negative are the same rotation; the absolute value picks the shorter
    // turn, at most 180 degrees.
    return glm::degrees(2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

Quat Euler(Vec3 degrees) {
    return AngleAxis(degrees.y, Axis::Up) * AngleAxis(degrees.x, Axis::Right) * AngleAxis(degrees.z, Axis::Forward);
}

Vec3 EulerAngles(Quat rotation) {
    const Mat3 m = glm::mat3_cast(rotation);
    // The horizontal length of the forward axis, which is the cosine of the pitch.
    const float level = std::hypot(m[2].x, m[2].z);
    Vec3 radians{std::atan2(-m[2].y, level), std::atan2(m[2].x, m[2].z), std::atan2(m[0].y, m[1].y)};
    // Looking straight up or down, yaw and roll are one and the same turn.
    if (level < 1e-4f) radians = {radians.x, std::atan2(-m[0].z, m[0].x), 0};
    // Brings negative angles into range: -90 becomes 270.
    return glm::mod(glm::degrees(radians) + 360.0f, 360.0f);
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::normalize(glm::angleAxis(glm::radians(degrees), Normalized(axis)));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return {};
    const Vec3 x = Normalized(glm::cross(up, z));
    // With `up` along `forward` there is no sideways axis, so the roll is left to the shortest
    // turn.
    if (x == Vec3(0)) return FromToRotation(Axis::Forward, z);
    return glm::quat_cast(Mat3(x, glm::cross(z, x), z));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from), b = Normalized(to);
    const float cosine = glm::dot(a, b);
    // Opposite directions have a cross product of about zero and thus no axis; any perpendicular
    // one serves for the half turn.
    if (cosine < ShortestDirection - 1) return AngleAxis(180, AnyPerpendicular(a));
    // Normalizing halves the angle: for a right angle w is 1 and the axis part has length 1, which
    // become the cosine and sine of 45 degrees.
    return glm::normalize(Quat(1 + cosine, glm::cross(a, b)));
}

Quat Slerp(Quat a, Quat b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Pose Pose::Inverse() const {
    const Quat back = glm::conjugate(rotation);
    return {back * -position, back};
}

Mat4 Pose::Matrix(Vec3 scale) const {
    const Mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

bool Bounds::Contains(Vec3 point) const {
    return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
}

void Bounds::Include(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    // The infinite corners of an empty box would add up to NaN.
    if (IsEmpty()) return {};
    const Vec3 center = matrix * Vec4(Center(), 1);
    // Absolute axes give the farthest reach of any corner: half sizes of 1, turned 45 degrees
    // about y, reach 1.41 along x and z.
    const Vec3 reach = Mat3(glm::abs(matrix[0]), glm::abs(matrix[1]), glm::abs(matrix[2])) * (Size() * 0.5f);
    return {center - reach, center + reach};
}

}  // namespace cw
