#pragma once

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/read_back.h"
#include "platform/render/render_targets.h"
#include "platform/scene/world.h"

namespace cw {

class OffscreenContext;

/// A run of a mesh's triangles with a material, somewhere in the world. What it points at must outlive the draw.
struct Draw {
    static constexpr uint32_t AllIndices = ~0u;

    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 matrix{1};  ///< The shader's "_Model".
    uint32_t firstIndex = 0;
    uint32_t indexCount = AllIndices;
    const Texture* mainTexture = nullptr;  ///< In place of the material's "_MainTex".
    Color tint = Color::White;             ///< The shader's "_Tint".
};

struct DrawCounts {
    int64_t drawCalls = 0;
    int64_t triangles = 0;
};

/// OpenGL ES 3.2: `Service<Graphics>()`. It draws with the context that is current when it is made, which must outlive
/// it; with none it makes one without a window. No usable OpenGL throws a `std::runtime_error` that says so. There is
/// no active render target: each call names its own. Rectangles are clipped to their textures. Main thread only.
class Graphics : public System {
public:
    Graphics();
    ~Graphics() override;

    /// Covers `target` with one pass of `material`, whose "_MainTex" is `source` unless that is null. The pass must
    /// not sample `target`. With a `region`, only those texels are drawn.
    void Blit(const Texture* source, Texture& target, const Material& material, int pass = 0,
              std::optional<TexelRect> region = {});
    /// The same into every one of `targets` at once, through a pass with an output for each. With a `cover`, the pass
    /// is laid over those texels, which may reach past the targets, in place of the whole of them.
    void Blit(const Texture* source, const RenderTargets& targets, const Material& material, int pass = 0,
              std::optional<TexelRect> region = {}, std::optional<TexelRect> cover = {});
    /// Stretches `source` over `target`.
    void Blit(const Texture& source, Texture& target);
    void Clear(Texture& target, Color color = Color::Clear);
    void Copy(const Texture& source, TexelRect from, Texture& target, IVec2 to);
    /// Says that the texels are of no more use, which spares a tiled card their loading.
    void Discard(Texture& target);

    // These wait for the card; `ReadBack` does not.
    Image Read(const Texture& source);
    void Read(const Texture& source, TexelRect from, Image& target, IVec2 to);
    /// A texel beyond an edge reads that edge.
    Color ReadTexel(const Texture& source, IVec2 texel);
    void Finish();
    /// Hands what has been drawn so far to the card without waiting for it.
    void Flush();
    /// Has the renderer give up the storage of the textures deleted so far, which the software renderer would keep
    /// for as long as it pleases. Waits for the card, and takes a few milliseconds: for a change of level.
    void LetGoOfDeletedTextures();

    /// Stretches `source` over the default framebuffer of the context's window.
    void Present(const Texture& source, IVec2 windowSize);

    /// Samples per pixel of the head's view and of cameras that ask for it; 0 and 1 both mean off.
    void SetAntiAliasing(int samples) { m_antiAliasing = std::max(samples, 1); }
    int AntiAliasing() const { return m_antiAliasing; }

    /// Whether the processor stands in for a graphics card.
    bool IsSoftware() const { return m_software; }

    /// Since the start; take differences.
    DrawCounts Counts() const { return m_counts; }

    // For the scene renderer, which binds its own targets.

    void BindTarget(unsigned framebuffer, IVec2 size);
    /// Draws every pass of `shader`, which need not be the material's own, with a program that lights with `lamps` of
    /// the view's moving lamps and leaves out what the material leaves out and the `LeftOut` flags of `leftOut`.
    void DrawMesh(const Draw& draw, const Shader& shader, int lamps, unsigned leftOut = 0);
    /// One triangle that covers the bound target.
    void DrawCover(const Material& material, int pass = 0, const Texture* source = nullptr);

private:
    bool Use(const Draw& draw, const Shader& shader, int pass, int lamps, unsigned leftOut = 0);
    void SetUniform(const ShaderProgram::Uniform& uniform, const Draw& draw);
    void BlitInto(unsigned framebuffer, IVec2 size, const Texture* source, const Material& material, int pass,
                  std::optional<TexelRect> region, std::optional<TexelRect> cover = {});
    void Stretch(const Texture& source, unsigned framebuffer, IVec2 size);
    static void KeepTextureStorageApart();
    void MakeMipSamplers();
    /// The sampler to look `texture` up with, or 0 for its own settings.
    unsigned SamplerFor(const Texture& texture) const;

    std::unique_ptr<OffscreenContext> m_context;
    GlName m_noVertices;
    Asset<Texture> m_white;
    bool m_software = false;
    /// For mipmapped textures in software, repeating and clamped; 0 where there are none.
    std::array<unsigned, 2> m_mipSamplers{};
    /// What `LetGoOfDeletedTextures` draws with and into, made at its first call.
    GlName m_slowProgram;
    std::unique_ptr<RenderTexture> m_oneTexel;
    int m_antiAliasing = 1;
    DrawCounts m_counts;
};

}  // namespace cw
