/*
 * Turns path text into straight segments and measures distances to them. Every curve, arc and box
 * ends up in `LineTo`, which appends a segment from the pen and moves the pen on. The distance
 * methods then only have to walk the segments.
 */
#include "platform/ui/outline.h"

#include <sstream>

namespace cw {
namespace {

constexpr int SegmentsPerCurve = 8;
constexpr float DegreesPerArcSegment = 10;

}  // namespace

Result<Outline> Outline::Parse(std::string_view path) {
    std::istringstream input{std::string(path)};
    // A failed read gives 0 and leaves the stream failed; the check at the end of each command
    // catches it.
    const auto number = [&] {
        float value = 0;
        input >> value;
        return value;
    };
    // The braces guarantee that x is read before y. Function arguments have no such order, so no
    // call below reads more than one of its arguments.
    const auto point = [&] { return Vec2{number(), number()}; };
    const auto numberFollows = [&] { return input.good() && !(input >> std::ws).eof() && !std::isalpha(input.peek()); };

    Outline outline;
    for (char command; input >> command;) {
        if (command == 'Z') {
            outline.LineTo(outline.m_start);
            continue;
        }
        const Vec2 first = point();
        if (command == 'M' || command == 'L') {
            // Further points continue as lines: "M 0 0 4 0 4 4" draws two.
            command == 'M' ? outline.MoveTo(first) : outline.LineTo(first);
            while (numberFollows()) outline.LineTo(point());
        } else if (command == 'Q') {
            outline.QuadraticTo(first, point());
        } else if (command == 'C') {
            const Vec2 second = point();
            outline.CubicTo(first, second, point());
        } else if (command == 'O') {
            outline.Arc(first, number(), 0, 360, false);
        } else if (command == 'A') {
            const float radius = number(), from = number();
            outline.Arc(first, radius, from, number(), false);
        } else if (command == 'R') {
            const Vec2 size = point();
            outline.RoundedBox(first, size, number());
        } else {
            return Failure("unknown path command '{}'", command);
        }
        // A path may end right after its last number, since reaching the end alone is no failure.
        if (input.fail()) return Failure("path command '{}' lacks a number", command);
    }
    return outline;
}

void Outline::LineTo(Vec2 point) {
    m_segments.emplace_back(std::exchange(m_pen, point), point);
}

void Outline::QuadraticTo(Vec2 control, Vec2 end) {
    // The same curve as a cubic: from (0, 0) over (3, 3) to (6, 0), the controls become (2, 2) and
    // (4, 2).
    CubicTo(Lerp(m_pen, control, 2.0f / 3), Lerp(end, control, 2.0f / 3), end);
}

void Outline::CubicTo(Vec2 firstControl, Vec2 secondControl, Vec2 end) {
    // Kept because `LineTo` moves the pen within the loop.
    const Vec2 start = m_pen;
    for (int i = 1; i <= SegmentsPerCurve; ++i) {
        const float t = static_cast<float>(i) / SegmentsPerCurve, u = 1 - t;
        LineTo(u * u * u * start + 3 * u * t * (u * firstControl + t * secondControl) + t * t * t * end);
    }
}

void Outline::Arc(Vec2 center, float radius, float fromDegrees, float toDegrees, bool joined) {
    // A quarter circle gets 9 segments. At least one is needed, as the loop divides by the count.
    const int count = std::max(1.0f, std::ceil(std::abs(toDegrees - fromDegrees) / DegreesPerArcSegment));
    for (int i = 0; i <= count; ++i) {
        const float angle = glm::radians(Lerp(fromDegrees, toDegrees, static_cast<float>(i) / count));
        const Vec2 point = center + radius * Vec2(std::cos(angle), std::sin(angle));
        i > 0 || joined ? LineTo(point) : MoveTo(point);
    }
}

void Outline::RoundedBox(Vec2 corner, Vec2 size, float radius) {
    const Vec2 low = corner + radius, high = corner + size - radius;
    // Only the first arc starts a contour. Joining the others draws the straight sides between
    // them, and the final line closes the right side.
    Arc(high, radius, 0, 90, false);
    Arc({low.x, high.y}, radius, 90, 180, true);
    Arc(low, radius, 180, 270, true);
    Arc({high.x, low.y}, radius, 270, 360, true);
    LineTo(m_start);
}

float Outline::Distance(Vec2 point) const {
    float nearestSquared = Infinity;
    for (const auto& [a, b] : m_segments) {
        const Vec2 along = b - a, toPoint = point - a;
        // The tiny addend avoids 0 / 0 for segments without length, such as the corners of a box
        // with radius 0.
        const Vec2 away = toPoint - along * Clamp01(glm::dot(toPoint, along) / (glm::dot(along, along) + 1e-12f));
        nearestSquared = std::min(nearestSquared, glm::dot(away, away));
    }
    return std::sqrt(nearestSquared);
}

float Outline::SignedDistance(Vec2 point) const {
    int winding = 0;
    for (const auto& [a, b] : m_segments) {
        // Counting only one end as inclusive makes a shared corner count once, and skips level
        // segments, which would divide by zero below.
        if ((a.y <= point.y) == (b.y <= point.y)) continue;
        // Counts crossings to the right of the point, up as 1 and down as -1. An inner contour
        // that runs the opposite way cancels the outer one and so leaves a hole.
        if (a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x) > point.x) winding += b.y > a.y ? 1 : -1;
    }
    return winding ? -Distance(point) : Distance(point);
}

}  // namespace cw
