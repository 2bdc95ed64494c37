#pragma once

#include <array>

#include "platform/core/math.h"

namespace cw {

/// How far a view reaches to each side at one metre ahead: the tangents of its half angles. Left and down are negative.
struct FieldOfView {
    float left = -1, right = 1, down = -1, up = 1;

    static FieldOfView Symmetric(float verticalDegrees, float aspect);
    Mat4 Projection(float nearClip, float farClip) const;
};

/// One look at the world, along the pose's z.
struct View {
    View(const Pose& pose, const Mat4& projection);

    /// False only for a box that is wholly outside. An empty box stands for one of unknown size.
    bool MaySee(const Bounds& box) const;

    Pose pose;
    Mat4 worldToClip;

private:
    std::array<Vec4, 6> m_planes;
};

}  // namespace cw
