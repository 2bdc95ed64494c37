#pragma once

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class Texture;
class UIText;

/// Holds the two pictures of a toggle. It has no behaviour.
class UIToggleImageButton : public Component {
public:
    Asset<Texture> OffImage;
    Asset<Texture> OnImage;

    static void Describe(TypeInfo<UIToggleImageButton>& type);
};

/// The start screen's card for the player.
class UIMainMenuProfile : public Component {
public:
    Ref<UIText> UsernameText;
    Ref<UIText> RatingText;

    static void Describe(TypeInfo<UIMainMenuProfile>& type);

private:
    void OnUpdate() override;
};

}  // namespace cw
