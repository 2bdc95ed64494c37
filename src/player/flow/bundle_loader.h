#pragma once

#include "platform/scene/assets.h"
#include "player/hands/attachment.h"

namespace cw {

class Material;

/// Opens the level of a content bundle beside its own scene. Where that cannot be done, the player goes back to the
/// start screen.
class BundleLoader : public Component, public SceneWide<BundleLoader> {
public:
    /// A file in the read-only folder "bundles". The preference of the same name overrides it once.
    std::string BundleName = "bundletest";
    Ref<Object> ActivateOnLoad;  ///< Optional; off until the level is there.
    bool LoadGameComponents = true;
    CWVR_Equipment::EquipmentMode EquipmentMode = CWVR_Equipment::EquipmentMode::NONE;
    Ref<Object> Loading;
    Asset<Material> Skybox;

    static void Describe(TypeInfo<BundleLoader>& type);

private:
    void OnWake() override;
    void OnStart() override;

    Routine LoadBundle(std::string name);
    Task<Result<void>> OpenLevel(std::string name);
};

/// Says what an object of a bundle's level is meant to be. Nothing reads it.
class BundleTag : public Component {
public:
    enum class Item {
        NONE,
        SPAWN_POINT,
        TELEPORT,
        CAMERA_COLLISION,
        BOOMBOX,
        PAINT_SURFACE,
        GRABBABLE,
        PROP_SCISSOR_LIFT,
        PROP_OIL_DRUM,
        PROP_LADDER,
        PROP_CRATE,
        PROP_SCAFFOLDING,
        PROP_WORKLIGHT,
        CLIMBABLE,
        TOD_LIGHT_NIGHT,
    };

    Item ItemDesc = Item::NONE;

    static void Describe(TypeInfo<BundleTag>& type);
};

}  // namespace cw
