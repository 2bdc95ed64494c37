#pragma once

#include "platform/physics/collider.h"
#include "platform/scene/component.h"

namespace cw {

class Material;

/// A worn item whose paint and mask come from its owner's item textures in the object store.
class OnlineTextureOverride : public Component {
public:
    std::string AssetName = "BaseballCap";
    Material* ItemsMaterial = nullptr;  ///< The renderer's own.

    static void Describe(TypeInfo<OnlineTextureOverride>& type);

    /// Fetches both layers anew for that player; a layer that cannot be had stays as it was.
    void LoadTextures(const std::string& userID);

private:
    void OnWake() override;
    Routine Download(std::string userID);
};

/// A cap in a level: put on the head, it takes the level's paint as the player's cap.
class WearableBaseballCap : public Component, public ContactListener {
public:
    static void Describe(TypeInfo<WearableBaseballCap>& type);

private:
    void OnTriggerEnter(Collider& other) override;
    Routine Wear();

    bool isUpdatingTextures = false;
};

/// Where a player's item texture is read: "_D" for the paint, "_M" for the mask.
std::string ItemTextureUrl(const std::string& userID, const std::string& assetName, std::string_view layer);

}  // namespace cw
