/*
 * Moves a cover level towards a goal on each update, in unscaled time, and writes it as the alpha
 * of the overlay of the camera on the same object.
 */
#include "platform/render/screen_fade.h"

#include "platform/render/camera.h"
#include "platform/scene/type_info.h"

namespace cw {

void ScreenFade::Describe(TypeInfo<ScreenFade>& type) {
    type.Field("FadeColor", &ScreenFade::FadeColor)
        .Operation("FadeIn", &ScreenFade::FadeIn)
        .Operation("FadeOut", &ScreenFade::FadeOut);
}

void ScreenFade::FadeIn(float seconds) {
    Show(1);
    FadeTo(0, seconds);
}

void ScreenFade::FadeOut(float seconds) {
    FadeTo(1, seconds);
}

void ScreenFade::SetLevel(float level) {
    m_goal = Clamp01(level);
    Show(m_goal);
}

void ScreenFade::FadeTo(float goal, float seconds) {
    if (seconds <= 0) return SetLevel(goal);
    m_goal = goal;
    // The speed is for the whole way from 0 to 1: with 2 seconds it is 0.5, so a fade that starts
    // half covered ends after 1.
    m_speed = 1 / seconds;
}

void ScreenFade::OnUpdate() {
    if (m_level != m_goal) Show(MoveTowards(m_level, m_goal, m_speed * World::Current().GetClock().UnscaledDelta()));
}

void ScreenFade::Show(float level) {
    m_level = level;
    Owner().Require<Camera>().Overlay = FadeColor.WithAlpha(level);
}

REGISTER_COMPONENT(ScreenFade);

}  // namespace cw
