#pragma once

#include "platform/formats/image.h"
#include "platform/render/gl_name.h"
#include "platform/scene/assets.h"

namespace cw {

enum class TextureWrap { Clamp, Repeat };
enum class TextureFilter { Nearest, Linear, Mipmapped };

struct Sampling {
    TextureWrap wrap = TextureWrap::Clamp;
    TextureFilter filter = TextureFilter::Linear;
};

/// Four 8-bit channels on the graphics card, sampled as they are stored. Row 0 is at v = 0. Main thread only. A size
/// that the card cannot hold throws.
class Texture {
public:
    explicit Texture(const Image& image, Sampling sampling = {});
    virtual ~Texture() = default;

    /// "textures/NAME.png" or ".jpg", repeating and mipmapped. "white", "black", "clear" and "flat" (a normal map
    /// without relief) are built in.
    static Result<Asset<Texture>> Load(std::string_view name);

    IVec2 Size() const { return m_size; }
    int Width() const { return m_size.x; }
    int Height() const { return m_size.y; }

    /// Takes the image's texels and its size.
    void Update(const Image& image);
    /// Takes only `region` of an image that is as large as the texture.
    void Update(const Image& image, TexelRect region);
    /// Brings the smaller levels of a mipmapped texture up to date after drawing into it.
    void RefreshMipmaps();

    /// The colour of a built-in texture, which is all that it holds.
    const std::optional<Color>& OnlyColor() const { return m_onlyColor; }
    static constexpr Color Flat{0.502f, 0.502f, 1, 1};

    unsigned Name() const { return m_texture; }
    const Sampling& GetSampling() const { return m_sampling; }
    /// A framebuffer with this texture as its colour.
    unsigned Framebuffer() const;

protected:
    Texture(IVec2 size, Sampling sampling);

private:
    void Allocate(IVec2 size);

    Sampling m_sampling;
    std::optional<Color> m_onlyColor;
    IVec2 m_size{0};
    GlName m_texture;
    mutable GlName m_framebuffer;
};

/// A texture to draw into; transparent black at first. A camera brings its own depth and anti-aliasing buffers.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, Sampling sampling = {});
};

}  // namespace cw
