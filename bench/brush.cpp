/*
 * Times one brush through the paint engine against the same texture copies and draw call issued
 * directly. Both work on the live textures of one game and take turns, the engine first, because
 * the bare pass relies on the uniforms that an engine brush leaves in the shader program.
 * BareBrush works out its rectangles once, so its Stamp holds little but GL calls. Both sides wait
 * for the graphics processor, so the ratio shows what the engine adds around the drawing.
 */
#include <epoxy/gl.h>

#include <map>

#include "bench_game.h"
#include "figure.h"
#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paint_window.h"
#include "paint/surface/paintable_object.h"
#include "platform/render/graphics.h"

namespace cw {
namespace {

// One frame of a hand that moves at about 3 m/s with the fat cap.
constexpr int Cap = 3;
constexpr float Distance = 0.25f;
const Vec4 FullPressureRed{1, 0, 0, 1};
// The ends lie 10 texels apart across and 4 up. The first must stay the lower one on both axes,
// since the brush's box is made by taking the reach from it and adding the reach to the second.
const std::array<Vec2, 2> Ends{{{1000.5f, 500.5f}, {1010.5f, 504.5f}}};

/// The copies and passes of one brush, with the uniforms that the engine's last brush left in the programs.
class BareBrush {
public:
    BareBrush(const PaintManager& manager, const PaintTexture& paint) : m_manager(manager), m_paint(paint) {
        const float reach = manager.Caps.at(Cap)->ApplyToSprite(paint.brushScaler, false, 0, Distance, Distance,
                                                                Ends[0], Ends[1], 1, FullPressureRed, 0, 0, 0);
        // The window is placed around the midpoint, (1005.5, 502.5), cut to whole texels: (1005,
        // 502). With a reach of 20 it is then narrowed to the box from (980.5, 480.5) to (1030.5,
        // 524.5).
        PaintWindow window(IVec2((Ends[0] + Ends[1]) / 2.0f), manager.smallTextureSize, paint.Size());
        window.Narrow(Ends[0] - reach, Ends[1] + reach);
        m_onSurface = window.OnSurface();
        m_inScratch = window.InScratch();
        m_origin = window.Origin();
    }

    ~BareBrush() {
        for (const auto& [textures, framebuffer] : m_framebuffers) glDeleteFramebuffers(1, &framebuffer);
    }

    // The pass writes the surface's paint and mask, and GL leaves it undefined to sample a texture
    // that is being drawn into. Both are therefore copied to scratch textures first, and the paint
    // underneath is read from its copy.
    void Stamp() const {
        Copy(*m_paint.GetMaskRT(), m_onSurface, *m_manager.StenTexture, m_inScratch);
        Copy(*m_paint.GetPaintRT(), m_onSurface, *m_manager.InterTexture, m_inScratch);
        glBindFramebuffer(GL_FRAMEBUFFER, Surfaces());
        glViewport(m_origin.x, m_origin.y, m_manager.smallTextureSize, m_manager.smallTextureSize);
        glEnable(GL_SCISSOR_TEST);
        // The viewport covers a whole scratch-sized window, so the scissor holds the writes to the
        // rectangle that was copied.
        glScissor(m_onSurface.x, m_onSurface.y, m_onSurface.width, m_onSurface.height);
        Pass(*m_manager.InterTexture);
        glDisable(GL_SCISSOR_TEST);
    }

private:
    /// A framebuffer of the surface's paint and mask, which trade places with a third texture now and then.
    GLuint Surfaces() const {
        const std::pair<GLuint, GLuint> textures{m_paint.GetPaintRT()->Name(), m_paint.GetMaskRT()->Name()};
        // A new key starts at 0, which GL never gives as a framebuffer's name, so 0 means not made
        // yet. The reference lets glGenFramebuffers write straight into the map.
        GLuint& framebuffer = m_framebuffers[textures];
        if (framebuffer) return framebuffer;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures.first, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, textures.second, 0);
        const std::array<GLenum, 2> both{GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        // Without this a framebuffer writes its first attachment only, and the mask would stay as
        // it was. The setting is kept in the framebuffer, so once is enough.
        glDrawBuffers(2, both.data());
        return framebuffer;
    }

    static void Copy(const Texture& source, TexelRect from, const Texture& target, TexelRect to) {
        glCopyImageSubData(source.Name(), GL_TEXTURE_2D, 0, from.x, from.y, 0, target.Name(), GL_TEXTURE_2D, 0, to.x,
                           to.y, 0, from.width, from.height, 1);
    }

    /// The paint and the mask at once, straight into the surface's.
    void Pass(const Texture& under) const {
        static const PropertyId MainTexture = "_MainTex";
        const Material& brush = *m_manager.PaintBrushNewDefault;
        const ShaderProgram& program = *brush.GetShader()->Program(0);
        glUseProgram(program.name);
        for (const ShaderProgram::Uniform& uniform : program.uniforms) {
            // Other uniforms keep their values in the program from the engine's last brush;
            // texture bindings belong to the context and must be made again.
            if (uniform.type != GL_SAMPLER_2D) continue;
            glActiveTexture(GL_TEXTURE0 + uniform.textureUnit);
            glBindTexture(GL_TEXTURE_2D, (uniform.id == MainTexture ? under : *brush.GetTexture(uniform.id)).Name());
            // A sampler object left on the unit would override the texture's own filtering and
            // wrapping.
            glBindSampler(uniform.textureUnit, 0);
        }
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    // Both are borrowed and must outlive this object, as must the GL context that its destructor
    // uses.
    const PaintManager& m_manager;
    const PaintTexture& m_paint;
    TexelRect m_onSurface, m_inScratch;
    IVec2 m_origin{0};
    mutable std::map<std::pair<GLuint, GLuint>, GLuint> m_framebuffers;
};

double BrushVsBareGl() {
    BenchGame game("Alleyway");
    PaintTexture& paint = *PaintableObject::CurrentPaint();
    const BareBrush bare(*PaintManager::Instance(), paint);
    size_t brushes = 0;
    // A drying step falls into every sixth round, which the median leaves out.
    const auto throughEngine = [&] {
        const bool first = brushes == 0;
        // The brushes alternate between the two ends, so the hand goes to and fro over one short
        // stretch. On a surface 2048 texels wide, 1000.5 becomes a u of about 0.4885.
        const Vec2 uv = Ends[brushes++ % Ends.size()] / Vec2(paint.Size());
        paint.AddBrush(PainterId::Offline, Cap, {}, uv, Distance, FullPressureRed, 0, first, 0, paint.Owner(),
                       paint.Owner());
        paint.AfterEffectsRunner();
        // Waiting inside the timed work counts the drawing itself and leaves none of it to be
        // charged to the other side's turn.
        glFinish();
    };
    const double ratio = MedianRatio(1200, throughEngine, [&] { bare.Stamp(), glFinish(); });
    // A refused GL call does no work and would make the bare side look too fast. GL keeps the
    // error until it is read, so one check covers all rounds.
    if (glGetError() != GL_NO_ERROR) throw std::runtime_error("the bare passes were refused");
    return ratio;
}

const Figure::Registration registration({"brush_vs_bare_gl", 1.2,
                                         "one brush through the paint engine / the same copies and passes in bare GL",
                                         BrushVsBareGl});

}  // namespace
}  // namespace cw
