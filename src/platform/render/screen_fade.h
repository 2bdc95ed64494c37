#pragma once

#include "platform/scene/component.h"

namespace cw {

/// Fades the view of the camera on its object. A new fade replaces the one under way.
class ScreenFade : public Component {
public:
    Color FadeColor = Color::Black;

    static void Describe(TypeInfo<ScreenFade>& type);

    /// Covers the view at once, and clears it over that many seconds.
    void FadeIn(float seconds);
    /// From as far as it is covered now, to wholly covered, where it stays.
    void FadeOut(float seconds);
    /// From 0 for a clear view to 1.
    float Level() const { return m_level; }
    /// Ends any fade.
    void SetLevel(float level);

private:
    void OnUpdate() override;
    void FadeTo(float goal, float seconds);
    void Show(float level);

    float m_level = 0;
    float m_goal = 0;
    float m_speed = 0;  ///< Per second.
};

}  // namespace cw
