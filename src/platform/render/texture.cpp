/*
 * Puts images on the graphics card as textures and loads them by name. Load() answers the built-in
 * names first, then decodes a file and tries to attach its packed form. Allocate() is where
 * storage gets made, and both Update() forms write into that storage and end by rebuilding the
 * smaller levels. The calls bind textures and framebuffers and leave them bound, so code that
 * relies on a binding must set it again afterwards.
 */
#include "platform/render/texture.h"

#include <epoxy/gl.h>

#include <bit>

#include "platform/render/graphics.h"
#include "platform/scene/decode.h"

namespace cw {
namespace {

constexpr std::pair<std::string_view, Color> BuiltIn[] = {
    {"white", Color::White}, {"black", Color::Black}, {"clear", Color::Clear}, {"flat", Texture::Flat}};

// Reads the numbers and the relief first and the packed texture last, so `texture` is still empty
// in a result that failed on the way. An error from any step goes back to Load(), which logs it
// and carries on with the plain texture.
Result<PackedSurface> ReadPacked(const AssetFiles& files, std::string_view name) {
    const Result<DataNode> file = files.ReadData(fmt::format("textures/{}_packed.yaml", name));
    if (!file) return file.GetError();
    Result<PackedSurface> read = CatchDataErrors([&] {
        return PackedSurface{.relief = Decode<Asset<Texture>>((*file)["relief"]),
                             .base = (*file)["base"].As<Vec3>(),
                             .alongRed = (*file)["along_red"].As<Vec3>(),
                             .alongGreen = (*file)["along_green"].As<Vec3>(),
                             .gloss = (*file)["gloss"].As<Vec3>(),
                             .finish = (*file)["finish"].As<float>()};
    });
    if (!read) return read;
    Result<Asset<Texture>> texture = LoadAsset<Texture>(fmt::format("{}_packed", name));
    if (!texture) return texture.GetError();
    read->texture = *std::move(texture);
    return read;
}

}  // namespace

Texture::Texture(IVec2 size, Sampling sampling) : m_sampling(sampling) {
    Allocate(size);
}

// The delegated constructor has already allocated the image's size, so Update() finds the sizes
// equal and does not allocate twice.
Texture::Texture(const Image& image, Sampling sampling) : Texture(image.Size(), sampling) {
    Update(image);
}

Result<Asset<Texture>> Texture::Load(std::string_view name) {
    // Built-in names are settled before the world is asked for its files, so they need no current
    // world. Each is a single texel, and its colour is also kept for OnlyColor().
    for (const auto& [builtInName, color] : BuiltIn) {
        if (name != builtInName) continue;
        auto texture = std::make_shared<Texture>(Image(1, 1, color));
        texture->m_onlyColor = color;
        return texture;
    }
    const AssetFiles& files = World::Current().Files();
    std::string path = fmt::format("textures/{}.jpg", name);
    // A .jpg wins where both exist. Where neither does, the .png is the path that is read and
    // whose error is returned.
    if (!files.Exists(path)) path = fmt::format("textures/{}.png", name);
    const Result<Bytes> file = files.Read(path);
    if (!file) return file.GetError();
    const Result<Image> image = DecodeImage(*file);
    if (!image) return Failure("{}: {}", path, image.Message());
    auto texture = std::make_shared<Texture>(*image, Sampling{TextureWrap::Repeat, TextureFilter::Mipmapped});
    if (files.Exists(fmt::format("textures/{}_packed.yaml", name))) {
        // Drawn unpacked as before where its packed form cannot be read.
        if (Result<PackedSurface> packed = ReadPacked(files, name)) {
            texture->m_packed = std::make_shared<const PackedSurface>(*std::move(packed));
        } else {
            LogFault("textures/{}_packed.yaml: {}", name, packed.Message());
        }
    }
    return texture;
}

// Makes new storage of `size` and leaves its texels undefined. glTexStorage2D fixes a texture's
// size for good, so another size needs a new texture, and a number taken from Name() before is
// then stale.
void Texture::Allocate(IVec2 size) {
    GlName texture(GlName::Kind::Texture);
    GLint longestAllowed = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &longestAllowed);
    const int longest = std::max(size.x, size.y);
    if (std::min(size.x, size.y) < 1 || longest > longestAllowed) {
        throw std::invalid_argument(fmt::format("a texture cannot be {} x {}", size.x, size.y));
    }
    // Members change after the size check, so a refused size leaves the old texture in place. The
    // framebuffer is dropped too, since it has the old texture attached; Framebuffer() makes
    // another when asked.
    m_texture = std::move(texture);
    m_framebuffer = {};
    m_size = size;

    const bool mipmapped = m_sampling.filter == TextureFilter::Mipmapped;
    const GLint filter = m_sampling.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = m_sampling.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // The bit width of the longest side counts the levels down to 1 x 1: 256 has 9 bits and gives
    // 256, 128 and so on to 1, which is 9 levels.
    glTexStorage2D(GL_TEXTURE_2D, mipmapped ? std::bit_width(unsigned(longest)) : 1, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (!mipmapped) return;

    // Blending levels and sharpening slanted surfaces are nearly free on a card, and the dearest thing in software.
    const bool software = Service<Graphics>().IsSoftware();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    software ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    if (!software && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 8);
    }
}

void Texture::Update(const Image& image) {
    if (image.Size() != m_size) Allocate(image.Size());
    Update(image, TexelRect::Whole(m_size));
}

void Texture::Update(const Image& image, TexelRect region) {
    if (image.texels.size() != image.Offset(0, image.height)) throw std::invalid_argument("an image lacks texels");
    // Clipped to both sizes, so that the upload neither reads beyond the image nor writes beyond
    // the texture.
    region = region.ClippedTo(glm::min(m_size, image.Size()));
    if (region.IsEmpty()) return;
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Rows of the region lie a whole image row apart in memory: for a region 4 wide in an image 64
    // wide, the next row starts 64 texels on. The setting is global to the context, so it goes
    // back to 0 for other uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, image.width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    &image.texels[image.Offset(region.x, region.y)]);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    RefreshMipmaps();
}

void Texture::RefreshMipmaps() {
    if (m_sampling.filter != TextureFilter::Mipmapped) return;
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glGenerateMipmap(GL_TEXTURE_2D);
}

// Made at the first call, which also leaves it bound as the read framebuffer; later calls bind
// nothing.
unsigned Texture::Framebuffer() const {
    if (!m_framebuffer) {
        m_framebuffer = GlName(GlName::Kind::Framebuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    }
    return m_framebuffer;
}

RenderTexture::RenderTexture(int width, int height, Sampling sampling) : Texture(IVec2(width, height), sampling) {
    // New storage holds undefined texels, so it is cleared before anyone can sample it, and the
    // smaller levels follow from that.
    Service<Graphics>().Clear(*this);
    RefreshMipmaps();
}

}  // namespace cw
