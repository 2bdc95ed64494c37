/*
 * Runs tweens of different properties from one list: each public function supplies a setter and
 * packs its values into a `Vec4`. On each animation step a tween's clock moves on, its eased value
 * goes to the setter, and it is dropped once complete. The starting value is read when the
 * function is called, not when the delay has passed.
 */
#include "platform/ui/tween.h"

#include "platform/scene/world.h"
#include "platform/ui/graphic.h"

namespace cw {
namespace {

float Eased(Ease ease, float t) {
    // The ends are returned exactly, because the elastic curve only comes near 0 and 1 there. Its
    // two halves meet at 0.5.
    if (ease == Ease::Linear || t <= 0 || t >= 1) return t;
    if (ease == Ease::OutQuad) return t * (2 - t);
    constexpr float Period = 0.45f;
    const float fromMiddle = 2 * t - 1;
    const float swing = std::exp2(-10 * std::abs(fromMiddle)) * std::cos(fromMiddle * 2 * Pi / Period) / 2;
    return fromMiddle < 0 ? swing : 1 - swing;
}

class Tweens : public System {
public:
    /// Also tells the properties of one target apart.
    using Setter = void (*)(Tracked&, Vec4);

    void Start(Tracked& target, Setter set, Vec4 from, Vec4 to, TweenTiming timing) {
        // Two tweens on one property would overwrite each other on each step. The new one takes
        // over smoothly, since `from` was read wherever the old one had got to.
        std::erase_if(m_running, [&](const Tween& tween) { return tween.target == &target && tween.set == set; });
        // The clock starts below zero and the tween waits until it gets there.
        m_running.push_back({&target, set, from, to, timing, -timing.delay});
    }

private:
    struct Tween {
        Ref<Tracked> target;
        Setter set;
        Vec4 from, to;
        TweenTiming timing;
        float elapsed;
    };

    void OnAnimate() override {
        std::erase_if(m_running, [](Tween& tween) {
            tween.elapsed += DeltaTime();
            if (!tween.target || tween.elapsed < 0) return !tween.target;
            // A duration of 0 never reaches the division. Progress becomes exactly 1 at the end,
            // so the last value set is `to` itself and the comparison below holds.
            const float progress = tween.elapsed < tween.timing.seconds ? tween.elapsed / tween.timing.seconds : 1;
            tween.set(*tween.target, glm::mix(tween.from, tween.to, Eased(tween.timing.ease, progress)));
            return progress == 1;
        });
    }

    std::vector<Tween> m_running;
};

}  // namespace

void TweenScale(Object& object, Vec3 to, TweenTiming timing) {
    const auto set = [](Tracked& target, Vec4 value) { static_cast<Object&>(target).SetLocalScale(value); };
    Service<Tweens>().Start(object, set, Vec4(object.LocalScale(), 0), Vec4(to, 0), timing);
}

void TweenAnchoredY(UIRect& rect, float to, TweenTiming timing) {
    const auto set = [](Tracked& target, Vec4 value) { static_cast<UIRect&>(target).At.y = value.x; };
    Service<Tweens>().Start(rect, set, Vec4(rect.At.y), Vec4(to), timing);
}

void TweenColor(UIGraphic& graphic, Color to, TweenTiming timing) {
    const auto set = [](Tracked& target, Vec4 value) { static_cast<UIGraphic&>(target).SetColor(Color::From(value)); };
    Service<Tweens>().Start(graphic, set, graphic.GetColor().Rgba(), to.Rgba(), timing);
}

}  // namespace cw
