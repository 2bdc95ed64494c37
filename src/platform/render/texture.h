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

class Texture;

/// A surface's colour and relief in one texture, where every colour of the surface lies in a plane: red and green say
/// where in it, as `base + red * alongRed + green * alongGreen`, and blue and alpha are the relief's slopes, as the
/// relief map's red and green hold them. The plane is linear, so each level of detail gives that level's colour too. A
/// lit surface then takes one look-up for what takes two otherwise (see docs/rendering.md).
struct PackedSurface {
    Asset<Texture> texture;
    /// The relief map whose slopes it holds: the packed form stands for this texture and that relief together.
    Asset<Texture> relief;
    Vec3 base{0}, alongRed{0}, alongGreen{0};
    /// The relief's gloss as `dot(gloss, (red, green, 1))`, as nearly as it follows from the colour, and its finish,
    /// which is the same throughout.
    Vec3 gloss{0, 0, 1};
    float finish = 1;
};

/// Four 8-bit channels on the graphics card, sampled as they are stored. Row 0 is at v = 0. Main thread only. A size
/// that the card cannot hold throws.
class Texture {
public:
    explicit Texture(const Image& image, Sampling sampling = {});
    virtual ~Texture() = default;

    /// "textures/NAME.png" or ".jpg", repeating and mipmapped, with its packed form where the build has made one
    /// ("textures/NAME_packed.yaml"). "white", "black", "clear" and "flat" (a normal map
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
    /// This texture and its relief map in one, or null.
    const std::shared_ptr<const PackedSurface>& Packed() const { return m_packed; }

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
    std::shared_ptr<const PackedSurface> m_packed;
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
