#pragma once

#include "platform/headset/device.h"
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

/// Shows the image on its object while the headset's foveation is at `Level`.
class FoveationMarker : public Component {
public:
    Foveation Level = Foveation::Off;

    static void Describe(TypeInfo<FoveationMarker>& type);

private:
    void OnLateUpdate() override;
};

/// Shows `Mark` while the menus speak the language of `Code`.
class LanguageMarker : public Component {
public:
    std::string Code = "en";
    Ref<Object> Mark;

    static void Describe(TypeInfo<LanguageMarker>& type);

private:
    void OnLateUpdate() override;
};

/// Shows `Note` and hides `Filled`, such as a button that clears the list, while `List` holds nothing after its
/// first `Kept` children, such as a heading: an empty list then says so.
class EmptyListNote : public Component {
public:
    Ref<Object> List;
    int Kept = 0;
    Ref<Object> Note;
    Ref<Object> Filled;

    static void Describe(TypeInfo<EmptyListNote>& type);

private:
    void OnLateUpdate() override;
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
