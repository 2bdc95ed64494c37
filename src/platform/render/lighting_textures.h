#pragma once

#include "platform/render/light_volume.h"
#include "platform/render/shadow_map.h"

namespace cw {

/// A light volume on the graphics card.
class VolumeTexture {
public:
    explicit VolumeTexture(const LightVolume& volume = {});

    /// w is the size of a cell.
    Vec4 Origin() const { return m_origin; }
    /// From metres to texture coordinates.
    Vec3 Scale() const { return m_scale; }
    unsigned Name() const { return m_texture; }

private:
    GlName m_texture{GlName::Kind::Texture};
    Vec4 m_origin;
    Vec3 m_scale;
};

/// What is seen all round from one point, blurrier at each smaller level. It is looked up with y mirrored, because a
/// cube map's rows run from the top.
class ReflectionProbe {
public:
    using Painter = std::function<void(const View&, RenderTexture&)>;

    /// The same in every direction.
    explicit ReflectionProbe(Color color);
    ReflectionProbe(Vec3 position, const Painter& paint);

    unsigned Name() const { return m_cube; }

private:
    ReflectionProbe(int side, Vec3 position, const Painter& paint);

    GlName m_cube{GlName::Kind::Texture};
};

/// Makes them those that shaders/lib/surface.glsl samples.
void BindLightingTextures(const ShadowMap& shadows, const VolumeTexture& volume, const ReflectionProbe& probe);

}  // namespace cw
