#include "platform/render/shadow_map.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/shader.h"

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

int Area(const TexelRect& rect) {
    return rect.width * rect.height;
}

TexelRect Union(const TexelRect& a, const TexelRect& b) {
    const IVec2 low = glm::min(IVec2(a.x, a.y), IVec2(b.x, b.y));
    const IVec2 high = glm::max(IVec2(a.x + a.width, a.y + a.height), IVec2(b.x + b.width, b.y + b.height));
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool Overlap(const TexelRect& a, const TexelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// Fewer rectangles that hold all of these, where that costs no more texels.
std::vector<TexelRect> Merged(std::vector<TexelRect> rects) {
    std::erase_if(rects, [](const TexelRect& rect) { return rect.IsEmpty(); });
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const TexelRect both = Union(rects[i], rects[j]);
            if (Area(both) > Area(rects[i]) + Area(rects[j])) continue;
            rects[i] = both;
            rects.erase(rects.begin() + static_cast<ptrdiff_t>(j));
            j = i;
        }
    }
    return rects;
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
    // What moves is drawn again over all of it.
    m_moving.clear();
    m_drawn.clear();
    m_wholeStale = true;
}

bool ShadowMap::HaveMoved(std::span<const Draw> casters) const {
    return !std::ranges::equal(casters, m_moving,
                               [](const Draw& a, const Draw& b) { return a.mesh == b.mesh && a.matrix == b.matrix; });
}

// Every texel of the moving sheet is the still sheet's, or nearer where a caster that was drawn covers it. So only
// where a caster has come or gone must the still sheet be brought back, and the casters that reach there drawn again.
void ShadowMap::DrawMoving(std::span<const Draw> casters) {
    m_moving.assign(casters.begin(), casters.end());
    // With none, the still sheet is shown, and the moving one keeps what is drawn on it for the next.
    if (casters.empty()) return;
    if (!m_whole.depth) {
        m_whole = MakeSheet();
        m_wholeStale = true;
    }

    std::vector<Drawn> drawn;
    std::vector<TexelRect> stale;
    std::vector<bool> stays(m_drawn.size());
    for (size_t i = 0; i < casters.size(); ++i) {
        const Draw& caster = casters[i];
        const auto same = [&](size_t j) {
            const Drawn& was = m_drawn[j];
            return !stays[j] && was.mesh == caster.mesh && was.matrix == caster.matrix &&
                   was.firstIndex == caster.firstIndex && was.indexCount == caster.indexCount;
        };
        // Mostly they come in the same order.
        size_t j = i < m_drawn.size() && same(i) ? i : 0;
        while (j < m_drawn.size() && !same(j)) ++j;
        if (j < m_drawn.size()) {
            stays[j] = true;
            drawn.push_back(m_drawn[j]);
            continue;
        }
        drawn.push_back({caster.mesh, caster.matrix, caster.firstIndex, caster.indexCount, Covered(caster)});
        stale.push_back(drawn.back().covered);
    }
    for (size_t j = 0; j < m_drawn.size(); ++j) {
        if (!stays[j]) stale.push_back(m_drawn[j].covered);
    }
    if (std::exchange(m_wholeStale, false)) stale = {TexelRect::Whole(IVec2(m_side))};
    stale = Merged(std::move(stale));

    BringBack(stale);
    std::vector<Draw> redrawn;
    for (size_t i = 0; i < casters.size(); ++i) {
        if (std::ranges::any_of(stale, [&](const TexelRect& rect) { return Overlap(rect, drawn[i].covered); }))
            redrawn.push_back(casters[i]);
    }
    DrawInto(m_whole, redrawn);
    m_drawn = std::move(drawn);
}

// Drawn, the still sheet's depth is laid over the moving one by the software renderer's threads after whatever was
// queued before it; a copy would be made by this thread, which would first wait for all that, the spray's passes among
// it. Each texel's depth comes back as it was: a 16-bit depth read as a float and written again rounds to itself.
void ShadowMap::BringBack(std::span<const TexelRect> stale) {
    if (!m_bringBack) {
        m_noVertices = GlName(GlName::Kind::VertexArray);
        constexpr const char* Fragment = R"(#version 320 es
precision highp float;
uniform highp sampler2D still;
void main() {
    gl_FragDepth = texelFetch(still, ivec2(gl_FragCoord.xy), 0).r;
}
)";
        m_bringBack = *LinkProgram(CoverVertexStage, Fragment);
    }
    Service<Graphics>().BindTarget(m_whole.framebuffer, IVec2(m_side));
    glUseProgram(m_bringBack);
    glUniform1i(glGetUniformLocation(m_bringBack, "still"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_still.depth);
    glBindSampler(0, 0);
    // Read as depth, not compared.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glBindVertexArray(m_noVertices);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glEnable(GL_SCISSOR_TEST);
    for (const TexelRect& rect : stale) {
        glScissor(rect.x, rect.y, rect.width, rect.height);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthFunc(GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TexelRect ShadowMap::Covered(const Draw& caster) const {
    // The sun's view is orthographic, so that the box in its clip space holds every corner as drawn.
    const Bounds clip = caster.mesh->LocalBounds().Transformed(m_view.worldToClip * caster.matrix);
    if (clip.IsEmpty()) return {};
    const float side = static_cast<float>(m_side);
    const Vec2 low = glm::clamp(glm::floor((Vec2(clip.min) * 0.5f + 0.5f) * side) - 1.0f, Vec2(0), Vec2(side));
    const Vec2 high = glm::clamp(glm::ceil((Vec2(clip.max) * 0.5f + 0.5f) * side) + 1.0f, low, Vec2(side));
    return {static_cast<int>(low.x), static_cast<int>(low.y), static_cast<int>(high.x - low.x),
            static_cast<int>(high.y - low.y)};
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
    // Every lit draw of the view samples the sheet, and the first waits until it is drawn: handed over now, it is
    // drawn while the view is made ready.
    graphics.Flush();
}

}  // namespace cw
