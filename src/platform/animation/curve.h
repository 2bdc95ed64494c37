#pragma once

#include <span>
#include <vector>

namespace cw {

/// One key of a curve. Slopes are in value per second; the weights are carried for files but not used: every
/// segment is a cubic Hermite between its two keys.
struct Keyframe {
    float time = 0;  ///< Seconds.
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    float inWeight = 0;
    float outWeight = 0;
};

/// A float over time, given by keys in time order. Before its first key it holds the first value and after its last
/// the last one.
class AnimationCurve {
public:
    /// Refuses a key at a time that the curve already has, and says so by returning false.
    bool AddKey(const Keyframe& key);
    /// An index out of range changes nothing.
    void RemoveKey(size_t index);
    std::span<const Keyframe> Keys() const { return m_keys; }
    size_t Length() const { return m_keys.size(); }
    /// 0 without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace cw
