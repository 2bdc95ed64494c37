/*
 * Puts the baked light volume and the reflection cube map on the graphics card and binds them,
 * with the shadow map, for drawing. Both textures are filled once, in their constructors, which
 * bind to whichever texture unit is active. The binding function then gives each texture its own
 * unit, so it has to run after they are made.
 */
#include "platform/render/lighting_textures.h"

#include <epoxy/gl.h>

#include <bit>

namespace cw {
namespace {

constexpr int ProbeSide = 128;
constexpr float ProbeNearClip = 0.1f;
constexpr float ProbeFarClip = 1000;

// In the order of a cube map's faces, with up and down exchanged for the mirrored y.
const Vec3 FaceAngles[] = {{0, 90, 0}, {0, -90, 0}, {90, 0, 0}, {-90, 0, 0}, {0, 0, 0}, {0, 180, 0}};

enum TextureUnit : GLenum { ShadowUnit = GL_TEXTURE13, VolumeUnit, ProbeUnit };

}  // namespace

// The scale is one over the grid's whole width: 100 cells of 0.2 m make 20 m, so a point 5 m from
// the origin is looked up at 0.25.
VolumeTexture::VolumeTexture(const LightVolume& volume)
    : m_origin(volume.origin, volume.cellSize), m_scale(1.0f / (Vec3(volume.size) * volume.cellSize)) {
    glBindTexture(GL_TEXTURE_3D, m_texture);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, volume.size.x, volume.size.y, volume.size.z, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 volume.cells.data());
    // Only level 0 is uploaded, and the default filter expects mipmaps, without which the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) {
        glTexParameteri(GL_TEXTURE_3D, wrap, GL_CLAMP_TO_EDGE);
    }
}

ReflectionProbe::ReflectionProbe(Color color)
    : ReflectionProbe(1, Vec3(0), [&](const View&, RenderTexture& face) { Service<Graphics>().Clear(face, color); }) {}

ReflectionProbe::ReflectionProbe(Vec3 position, const Painter& paint) : ReflectionProbe(ProbeSide, position, paint) {}

ReflectionProbe::ReflectionProbe(int side, Vec3 position, const Painter& paint) {
    glBindTexture(GL_TEXTURE_CUBE_MAP, m_cube);
    // Room for every level down to a single texel: a side of 128 has 8 levels, a side of 1 has 1.
    glTexStorage2D(GL_TEXTURE_CUBE_MAP, std::bit_width(unsigned(side)), GL_RGBA8, side, side);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER,
                    Service<Graphics>().IsSoftware() ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    RenderTexture picture(side, side);
    for (int face = 0; face < std::ssize(FaceAngles); ++face) {
        paint({{position, Euler(FaceAngles[face])}, FieldOfView().Projection(ProbeNearClip, ProbeFarClip)}, picture);
        // One picture serves all the faces, so each has to be copied before the next is painted
        // over it.
        glCopyImageSubData(picture.Name(), GL_TEXTURE_2D, 0, 0, 0, 0, m_cube, GL_TEXTURE_CUBE_MAP, 0, 0, 0, face, side,
                           side, 1);
    }
    // `paint` may have bound another cube map in the meantime.
    glBindTexture(GL_TEXTURE_CUBE_MAP, m_cube);
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
}

void BindLightingTextures(const ShadowMap& shadows, const VolumeTexture& volume, const ReflectionProbe& probe) {
    glActiveTexture(ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadows.DepthTexture());
    glActiveTexture(VolumeUnit);
    glBindTexture(GL_TEXTURE_3D, volume.Name());
    glActiveTexture(ProbeUnit);
    glBindTexture(GL_TEXTURE_CUBE_MAP, probe.Name());
    // Leaves unit 0 active, so that textures bound later do not replace these.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace cw
