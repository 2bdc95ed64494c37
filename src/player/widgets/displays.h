#pragma once

#include "platform/scene/component.h"

namespace cw {

class UIText;

/// Shows the local time of day.
class Watch : public Component {
public:
    Ref<UIText> TimeText;

    static void Describe(TypeInfo<Watch>& type);

private:
    void OnEnable() override { Run(Tick()); }
    void OnDisable() override { StopRoutines(); }
    Routine Tick();
};

/// Writes the game's version into the text on its object.
class DisplayApplicationVersion : public Component {
    void OnStart() override;
};

/// Blanks the captions of the start screen's projector shortly after it starts.
class Projector : public Component {
public:
    Ref<UIText> UsernameText;
    Ref<UIText> TotalLikesText;

    static void Describe(TypeInfo<Projector>& type);

private:
    void OnStart() override { Run(ClearCaptions()); }
    Routine ClearCaptions();
};

/// Swaps the maker's logo for the platform's.
class LogoScreen : public Component {
public:
    Ref<Object> BrightmothRoot;
    Ref<Object> PlatformRoot;

    static void Describe(TypeInfo<LogoScreen>& type);

    void ShowPlatformLogo();
};

}  // namespace cw
