#include "platform/render/shadow_map.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

namespace cw {
namespace {

// Buildings this far beyond the bounds still shade what is inside them.
constexpr float CasterReachMetres = 80;

View ViewFromSun(const Bounds& bounds, Vec3 towardsSun) {
    const Pose pose{bounds.Center(), LookRotation(-towardsSun)};
    const Bounds box = bounds.Transformed(pose.Inverse().Matrix());
    return {pose,
            glm::orthoLH_NO(box.min.x, box.max.x, box.min.y, box.max.y, box.min.z - CasterReachMetres, box.max.z)};
}

}  // namespace

ShadowMap::ShadowMap(const Bounds& bounds, Vec3 towardsSun, int side)
    : m_side(side), m_view(ViewFromSun(bounds, towardsSun)), m_still(MakeSheet()) {
    const Vec3 extent = bounds.Transformed(m_view.pose.Inverse().Matrix()).Size();
    m_texelMetres = std::max(extent.x, extent.y) / side;
}

Mat4 ShadowMap::WorldToShadow() const {
    return glm::scale(glm::translate(Mat4(1), Vec3(0.5f)), Vec3(0.5f)) * m_view.worldToClip;
}

ShadowMap::Sheet ShadowMap::MakeSheet() const {
    Sheet sheet{GlName(GlName::Kind::Texture), GlName(GlName::Kind::Framebuffer)};
    glBindTexture(GL_TEXTURE_2D, sheet.depth);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, m_side, m_side);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sheet.framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, sheet.depth, 0);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    return sheet;
}

void ShadowMap::DrawStill(std::span<const Draw> casters) {
    DrawInto(m_still, casters);
}

bool ShadowMap::HaveMoved(std::span<const Draw> casters) const {
    return !std::ranges::equal(casters, m_moving,
                               [](const Draw& a, const Draw& b) { return a.mesh == b.mesh && a.matrix == b.matrix; });
}

void ShadowMap::DrawMoving(std::span<const Draw> casters) {
    m_moving.assign(casters.begin(), casters.end());
    if (casters.empty()) return;
    if (!m_whole.depth) m_whole = MakeSheet();
    glCopyImageSubData(m_still.depth, GL_TEXTURE_2D, 0, 0, 0, 0, m_whole.depth, GL_TEXTURE_2D, 0, 0, 0, 0, m_side,
                       m_side, 1);
    DrawInto(m_whole, casters);
}

void ShadowMap::DrawInto(const Sheet& sheet, std::span<const Draw> casters) {
    Graphics& graphics = Service<Graphics>();
    graphics.BindTarget(sheet.framebuffer, IVec2(m_side));
    // The rim stays clear, so that whatever lies beyond the map is in the sun.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, m_side - 2, m_side - 2);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.2f, 3);
    for (const Draw& caster : casters) graphics.DrawMesh(caster, *caster.material->GetShader(), 0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace cw
