#pragma once

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class CWVR_IO;
class Material;
class PaintTexture;

/// On any other renderer that shows the surface's paint.
class UsePaintTexture : public Component {
public:
    Ref<Object> PaintObject;  ///< Carries the surface's renderer.

    static void Describe(TypeInfo<UsePaintTexture>& type);

    /// Takes the paint and the mask that the surface shows.
    void Refresh();
    /// From -1 for no paint to 1 for all of it.
    void SetPaintAlpha(float value);
    /// Those of its renderer; none without one.
    std::span<const Asset<Material>> Materials() const;

private:
    void OnEnable() override;
};

/// The level's one paint surface: a mesh with a collider, painted along its second texture coordinates.
class PaintableObject : public Component, public SceneWide<PaintableObject> {
public:
    static inline int TextureSizeMultiplier = 1;
    /// False from a surface's start until it has opened the artwork that the level was entered for.
    static inline bool IsReady = false;

    Vec2 PaintTextureSize{1024, 512};  ///< Texels.
    /// Texels per metre over 128 gives the caps their true size.
    float BrushScaler = 2;
    bool SaveIncrement = true;         ///< Every save makes a new folder, even of a loaded artwork.
    bool IgnoreLoadLastSaved = false;  ///< The level opens bare, and not with its newest save.

    // Filled when it starts.
    Ref<cw::PaintTexture> PaintTexture;
    std::vector<Ref<UsePaintTexture>> UsePaintTextureObjects;

    static void Describe(TypeInfo<PaintableObject>& type);

    /// The engine of the level's surface; null in a level without one.
    static cw::PaintTexture* CurrentPaint();

    /// From 0 to 1.
    void SetPaintAlpha(float value);
    // Both stop just short of their goal, and may be awaited from any component.
    Routine FadeInAsync(float time);
    Routine FadeOutAsync(float time);
    void SetupUsePaintTextures();

private:
    void OnWake() override { IsReady = false; }
    void OnStart() override { Run(Prepare()); }

    Routine Prepare();
    /// The one that the level was entered for, or else its newest.
    Routine OpenArtwork(Ref<CWVR_IO> storage);
    void AddEngine();
    Routine Fade(float time, bool in);
};

}  // namespace cw
