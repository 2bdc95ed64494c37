#include "platform/render/graphics.h"

#include <epoxy/gl.h>
#include <malloc.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/offscreen_context.h"
#include "platform/render/shader.h"

namespace cw {
namespace {

const PropertyId ModelId("_Model");
const PropertyId TintId("_Tint");
const PropertyId MainTextureId("_MainTex");
const PropertyId PackedTextureId("_PackedTex"), PackedBaseId("_PackedBase"), PackedAlongRedId("_PackedAlongRed"),
    PackedAlongGreenId("_PackedAlongGreen"), PackedGlossId("_PackedGloss"), PackedFinishId("_PackedFinish");

// What a program that reads a packed surface (`LeftOut::SecondLookUp`) takes from it rather than from the material.
std::optional<Vec4> PackedValue(PropertyId id, const Material& material) {
    if (id != PackedBaseId && id != PackedAlongRedId && id != PackedAlongGreenId && id != PackedGlossId &&
        id != PackedFinishId) {
        return {};
    }
    const PackedSurface* packed = material.Packed();
    if (!packed) return Vec4(0);
    if (id == PackedBaseId) return Vec4(packed->base, 0);
    if (id == PackedAlongRedId) return Vec4(packed->alongRed, 0);
    if (id == PackedAlongGreenId) return Vec4(packed->alongGreen, 0);
    if (id == PackedGlossId) return Vec4(packed->gloss, 0);
    return Vec4(packed->finish);
}

// Without blending between levels or sharpening at a slant, which software leaves out, a wall seen at a slant would be
// a smear; a sharper level makes up for it. It belongs to the samplers: a bias in the shader takes the software
// renderer off its fast way of filtering, and costs a quarter of every look-up.
constexpr float SoftwareMipBias = -0.7f;

void Switch(GLenum capability, bool on) {
    (on ? glEnable : glDisable)(capability);
}

// Alpha always builds up as coverage, so that a picture that was opaque stays so.
void Apply(BlendMode blend) {
    Switch(GL_BLEND, blend != BlendMode::Off);
    switch (blend) {
        case BlendMode::Off: break;
        case BlendMode::Alpha:
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Add: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
        case BlendMode::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE); break;
    }
}

void Apply(const PassState& state) {
    Apply(state.blend);
    Switch(GL_DEPTH_TEST, state.depth != DepthMode::Off);
    glDepthMask(state.depth == DepthMode::Write);
    Switch(GL_CULL_FACE, state.cull != CullMode::Off);
    glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
}

/// Shrinks a transfer of `from` to the place `to` until it lies within both ends.
void ClipTransfer(TexelRect& from, IVec2 sourceSize, IVec2& to, IVec2 targetSize) {
    const IVec2 shift = to - IVec2(from.x, from.y);
    from = from.ClippedTo(sourceSize);
    const TexelRect landed =
        TexelRect{from.x + shift.x, from.y + shift.y, from.width, from.height}.ClippedTo(targetSize);
    to = {landed.x, landed.y};
    from = {landed.x - shift.x, landed.y - shift.y, landed.width, landed.height};
}

}  // namespace

Graphics::Graphics() {
    if (!OffscreenContext::IsAnyCurrent()) m_context = std::make_unique<OffscreenContext>();
    const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (epoxy_gl_version() < (epoxy_is_desktop_gl() ? 45 : 32)) {
        throw std::runtime_error(fmt::format("no usable OpenGL ES 3.2: {} is too old", renderer));
    }
    m_software = renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");
    if (m_software) KeepTextureStorageApart();
    glDisable(GL_DITHER);
    glDepthFunc(GL_LEQUAL);
    if (m_software) MakeMipSamplers();
}

Graphics::~Graphics() {
    glDeleteSamplers(static_cast<GLsizei>(m_mipSamplers.size()), m_mipSamplers.data());
    GlName::AbandonAll();
}

// Software keeps textures in the process's own heap. Left to itself, the allocator raises the size from which it maps
// a block apart to that of the last such block given back, so that after a change of level the next level's textures
// come from the heap, between blocks that live on, and the holes that they leave stay resident. Blocks as large as a
// texture have pages of their own, which go back with them; none of that size is made from frame to frame.
void Graphics::KeepTextureStorageApart() {
    constexpr int OwnPagesFrom = 4 << 20;
    mallopt(M_MMAP_THRESHOLD, OwnPagesFrom);
}

// The bias is not part of OpenGL ES, but Mesa's software renderers take it. Where it is refused, textures are sampled
// as a card would, only blurrier at a slant.
void Graphics::MakeMipSamplers() {
    glGenSamplers(static_cast<GLsizei>(m_mipSamplers.size()), m_mipSamplers.data());
    for (size_t i = 0; i < m_mipSamplers.size(); ++i) {
        const GLint wrap = i == 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glSamplerParameteri(m_mipSamplers[i], GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glSamplerParameteri(m_mipSamplers[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(m_mipSamplers[i], GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(m_mipSamplers[i], GL_TEXTURE_WRAP_T, wrap);
        glSamplerParameterf(m_mipSamplers[i], GL_TEXTURE_LOD_BIAS, SoftwareMipBias);
    }
    if (glGetError() == GL_NO_ERROR) return;
    LogWarning("The software renderer takes no bias for mipmaps: slanted surfaces look blurred");
    glDeleteSamplers(static_cast<GLsizei>(m_mipSamplers.size()), m_mipSamplers.data());
    m_mipSamplers.fill(0);
}

unsigned Graphics::SamplerFor(const Texture& texture) const {
    if (texture.GetSampling().filter != TextureFilter::Mipmapped) return 0;
    return m_mipSamplers[texture.GetSampling().wrap == TextureWrap::Repeat ? 0 : 1];
}

void Graphics::Blit(const Texture* source, Texture& target, const Material& material, int pass,
                    std::optional<TexelRect> region) {
    BlitInto(target.Framebuffer(), target.Size(), source, material, pass, region);
}

void Graphics::Blit(const Texture* source, const RenderTargets& targets, const Material& material, int pass,
                    std::optional<TexelRect> region, std::optional<TexelRect> cover) {
    BlitInto(targets.Framebuffer(), targets.Size(), source, material, pass, region, cover);
}

void Graphics::BlitInto(unsigned framebuffer, IVec2 size, const Texture* source, const Material& material, int pass,
                        std::optional<TexelRect> region, std::optional<TexelRect> cover) {
    BindTarget(framebuffer, size);
    if (cover) glViewport(cover->x, cover->y, cover->width, cover->height);
    if (region) {
        const TexelRect drawn = region->ClippedTo(size);
        glEnable(GL_SCISSOR_TEST);
        glScissor(drawn.x, drawn.y, drawn.width, drawn.height);
    }
    DrawCover(material, pass, source);
    if (region) glDisable(GL_SCISSOR_TEST);
}

void Graphics::Blit(const Texture& source, Texture& target) {
    Stretch(source, target.Framebuffer(), target.Size());
}

void Graphics::Present(const Texture& source, IVec2 windowSize) {
    Stretch(source, 0, windowSize);
}

void Graphics::Stretch(const Texture& source, unsigned framebuffer, IVec2 size) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                      size == source.Size() ? GL_NEAREST : GL_LINEAR);
}

void Graphics::Clear(Texture& target, Color color) {
    BindTarget(target.Framebuffer(), target.Size());
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Graphics::Copy(const Texture& source, TexelRect from, Texture& target, IVec2 to) {
    ClipTransfer(from, source.Size(), to, target.Size());
    if (from.IsEmpty()) return;
    glCopyImageSubData(source.Name(), GL_TEXTURE_2D, 0, from.x, from.y, 0, target.Name(), GL_TEXTURE_2D, 0, to.x, to.y,
                       0, from.width, from.height, 1);
}

void Graphics::Discard(Texture& target) {
    const GLenum attachment = GL_COLOR_ATTACHMENT0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.Framebuffer());
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 1, &attachment);
}

Image Graphics::Read(const Texture& source) {
    Image image(source.Width(), source.Height());
    Read(source, TexelRect::Whole(source.Size()), image, {0, 0});
    return image;
}

void Graphics::Read(const Texture& source, TexelRect from, Image& target, IVec2 to) {
    ClipTransfer(from, source.Size(), to, target.Size());
    if (from.IsEmpty()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.Framebuffer());
    glPixelStorei(GL_PACK_ROW_LENGTH, target.width);
    glReadPixels(from.x, from.y, from.width, from.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 &target.texels.at(target.Offset(to.x, to.y)));
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}

Color Graphics::ReadTexel(const Texture& source, IVec2 texel) {
    texel = glm::clamp(texel, IVec2(0), source.Size() - 1);
    glm::u8vec4 bytes(0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.Framebuffer());
    glReadPixels(texel.x, texel.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &bytes);
    return Color::From(Vec4(bytes) / 255.0f);
}

void Graphics::Finish() {
    glFinish();
}

void Graphics::Flush() {
    glFlush();
}

// The software renderer draws what is handed over in scenes, each of which holds the targets that it last drew into,
// deleted or not, until it is used again; and it takes the first idle one. Those made when many were queued, as while
// a level loads, may wait long for another use, holding paint surfaces, shadow sheets and mipmapped textures of levels
// gone. Its threads take the scenes in order, so that behind one slow drawing each drawing handed over takes a scene
// of its own: a run of them into one texel, longer than any queue of the game's, leaves every scene holding only that.
void Graphics::LetGoOfDeletedTextures() {
    constexpr int MoreScenesThanKept = 64;
    if (!m_software) return;
    if (!m_oneTexel) {
        // Milliseconds of one thread's work: the run behind it is handed over well within that.
        constexpr const char* Fragment = R"(#version 320 es
precision highp float;
out vec4 fragColor;
void main() {
    float x = gl_FragCoord.x;
    for (int i = 0; i < 20000; ++i) x = fract(x * 1.618 + 0.25);
    fragColor = vec4(x);
}
)";
        m_slowProgram = *LinkProgram(CoverVertexStage, Fragment);
        m_oneTexel = std::make_unique<RenderTexture>(1, 1);
    }
    Finish();
    BindTarget(m_oneTexel->Framebuffer(), m_oneTexel->Size());
    if (!m_noVertices) m_noVertices = GlName(GlName::Kind::VertexArray);
    glBindVertexArray(m_noVertices);
    glUseProgram(m_slowProgram);
    Apply(PassState{.blend = BlendMode::Off, .depth = DepthMode::Off, .cull = CullMode::Off});
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Flush();
    for (int i = 0; i < MoreScenesThanKept; ++i) {
        Clear(*m_oneTexel);
        Flush();
    }
    Finish();
}

void Graphics::BindTarget(unsigned framebuffer, IVec2 size) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
}

void Graphics::DrawMesh(const Draw& draw, const Shader& shader, int lamps, unsigned leftOut) {
    const size_t available = draw.mesh->Data().indices.size();
    if (draw.firstIndex >= available) return;
    const auto count = static_cast<GLsizei>(std::min<size_t>(draw.indexCount, available - draw.firstIndex));
    draw.mesh->Bind();
    glFrontFace(glm::determinant(Mat3(draw.matrix)) < 0 ? GL_CCW : GL_CW);
    for (int pass = 0; pass < shader.PassCount(); ++pass) {
        if (!Use(draw, shader, pass, lamps, leftOut)) continue;
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(draw.firstIndex * sizeof(uint32_t)));
        ++m_counts.drawCalls;
        m_counts.triangles += count / 3;
    }
}

void Graphics::DrawCover(const Material& material, int pass, const Texture* source) {
    if (!Use({.material = &material, .mainTexture = source}, *material.GetShader(), pass, 0)) return;
    if (!m_noVertices) m_noVertices = GlName(GlName::Kind::VertexArray);
    glBindVertexArray(m_noVertices);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_counts.drawCalls;
    ++m_counts.triangles;
}

bool Graphics::Use(const Draw& draw, const Shader& shader, int pass, int lamps, unsigned leftOut) {
    if (shader.Omittable()) leftOut |= draw.material->LeftOut();
    if (draw.mainTexture) leftOut &= ~(LeftOut::MainTexture | LeftOut::SecondLookUp);
    const ShaderProgram* program = shader.Program(pass, lamps, leftOut);
    if (!program) return false;
    if (!m_white) m_white = *Texture::Load("white");
    glUseProgram(program->name);
    Apply(shader.Source().passes[pass].state);
    for (const ShaderProgram::Uniform& uniform : program->uniforms) SetUniform(uniform, draw);
    return true;
}

void Graphics::SetUniform(const ShaderProgram::Uniform& uniform, const Draw& draw) {
    const Material& material = *draw.material;
    if (uniform.type == GL_SAMPLER_2D) {
        const bool replaced = uniform.id == MainTextureId && draw.mainTexture;
        const PackedSurface* packed = uniform.id == PackedTextureId ? material.Packed() : nullptr;
        const Texture* texture = replaced ? draw.mainTexture
                                 : packed ? packed->texture.get()
                                          : material.GetTexture(uniform.id).get();
        const Texture& bound = texture ? *texture : *m_white;
        glActiveTexture(GL_TEXTURE0 + uniform.textureUnit);
        glBindTexture(GL_TEXTURE_2D, bound.Name());
        glBindSampler(uniform.textureUnit, SamplerFor(bound));
    } else if (uniform.type == GL_FLOAT_MAT4) {
        const Mat4 matrix = uniform.id == ModelId ? draw.matrix : material.GetMatrix(uniform.id);
        glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(matrix));
    } else {
        const Vec4 value = uniform.id == TintId
                               ? draw.tint.Rgba()
                               : PackedValue(uniform.id, material).value_or(material.GetVector(uniform.id));
        switch (uniform.type) {
            case GL_BOOL:
            case GL_FLOAT: glUniform1f(uniform.location, value.x); break;
            case GL_FLOAT_VEC2: glUniform2fv(uniform.location, 1, &value.x); break;
            case GL_FLOAT_VEC3: glUniform3fv(uniform.location, 1, &value.x); break;
            case GL_FLOAT_VEC4: glUniform4fv(uniform.location, 1, &value.x); break;
            case GL_INT: glUniform1i(uniform.location, static_cast<GLint>(value.x)); break;
        }
    }
}

}  // namespace cw
