/*
 * Keeps a curve's keys sorted, with no two at one time, and evaluates it between them. `AddKey`
 * upholds both rules; `Evaluate` relies on them for its search and for a span above zero.
 */
#include "platform/animation/curve.h"

#include <algorithm>

namespace cw {

bool AnimationCurve::AddKey(const Keyframe& key) {
    const auto place = std::ranges::lower_bound(m_keys, key.time, {}, &Keyframe::time);
    if (place != m_keys.end() && place->time == key.time) return false;
    m_keys.insert(place, key);
    return true;
}

void AnimationCurve::RemoveKey(size_t index) {
    if (index < m_keys.size()) m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(index));
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    const auto after = std::ranges::upper_bound(m_keys, time, {}, &Keyframe::time);
    const Keyframe& a = *(after - 1);
    const Keyframe& b = *after;
    const float span = b.time - a.time;
    const float t = (time - a.time) / span;
    const float t2 = t * t, t3 = t2 * t;
    // Tangents are per second, so the span scales them to t. Flat keys of 0 at 0 s and 10 at 2 s
    // give 1.5625 at 0.5 s.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent + (-2 * t3 + 3 * t2) * b.value +
           (t3 - t2) * span * b.inTangent;
}

}  // namespace cw
