/*
 * Turns a view's angles into a projection, and a projection with a pose into six planes that boxes
 * are tested against. The planes are taken from `worldToClip` once, in the constructor, so a later
 * change to that matrix does not move them.
 */
#include "platform/render/view.h"

#include <glm/gtc/matrix_transform.hpp>

namespace cw {

FieldOfView FieldOfView::Symmetric(float verticalDegrees, float aspect) {
    // For 90 degrees and an aspect of 2, `up` is tan(45°) = 1 and the sides are at -2 and 2.
    const float up = std::tan(glm::radians(verticalDegrees) / 2);
    return {-up * aspect, up * aspect, -up, up};
}

Mat4 FieldOfView::Projection(float nearClip, float farClip) const {
    // GLM's left-handed frustum shifts an asymmetric view the wrong way, so z is mirrored here instead.
    return glm::frustumRH_NO(left * nearClip, right * nearClip, down * nearClip, up * nearClip, nearClip, farClip) *
           glm::scale(Mat4(1), {1, 1, -1});
}

View::View(const Pose& pose, const Mat4& projection) : pose(pose), worldToClip(projection * pose.Inverse().Matrix()) {
    // GLM stores columns, so the transpose makes rows reachable by index. A point is inside where
    // -w <= x <= w, which gives the planes w + x >= 0 and w - x >= 0, and likewise for y and z.
    const Mat4 rows = glm::transpose(worldToClip);
    for (int axis = 0; axis < 3; ++axis) {
        m_planes[axis * 2] = rows[3] + rows[axis];
        m_planes[axis * 2 + 1] = rows[3] - rows[axis];
    }
}

bool View::MaySee(const Bounds& box) const {
    if (box.IsEmpty()) return true;
    const Vec4 center(box.Center(), 1);
    const Vec3 reach = box.Size() * 0.5f;
    // Tests the box corner farthest along each plane's normal. With the plane x >= 0, a centre at
    // -1 and a half width of 2 give 1, which may be seen; a half width of 0.5 gives -0.5, which is
    // outside.
    return std::ranges::none_of(
        m_planes, [&](Vec4 plane) { return glm::dot(plane, center) + glm::dot(glm::abs(Vec3(plane)), reach) < 0; });
}

}  // namespace cw
