#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/result.h"

namespace cw {

/// Lines and curves in a plane, flattened to straight segments: a letter or an icon.
class Outline {
public:
    /// Reads the path language of assets/icons/icons.yaml.
    static Result<Outline> Parse(std::string_view path);

    void MoveTo(Vec2 point) { m_start = m_pen = point; }
    void LineTo(Vec2 point);
    void QuadraticTo(Vec2 control, Vec2 end);
    void CubicTo(Vec2 firstControl, Vec2 secondControl, Vec2 end);

    /// To the nearest segment; infinite when there is none.
    float Distance(Vec2 point) const;
    /// Negative inside the closed contours.
    float SignedDistance(Vec2 point) const;

private:
    void Arc(Vec2 center, float radius, float fromDegrees, float toDegrees, bool joined);
    void RoundedBox(Vec2 corner, Vec2 size, float radius);

    std::vector<std::pair<Vec2, Vec2>> m_segments;
    Vec2 m_start;
    Vec2 m_pen;
};

}  // namespace cw
