/*
 * Converts animation curves to the records kept in files and back, key by key.
 */
#include "artwork/records/animation_clip.h"

namespace cw::CWVR_Animation {

_AnimationCurve _AnimationCurve::From(std::string type, std::string property, const AnimationCurve& curve) {
    _AnimationCurve record{std::move(type), std::move(property), {}};
    for (const Keyframe& key : curve.Keys()) {
        record.Keyframes.push_back({key.time, key.value, key.inTangent, key.inWeight, key.outTangent, key.outWeight});
    }
    return record;
}

void _AnimationCurve::AddTo(AnimationCurve& curve) const {
    for (const _Keyframe& key : Keyframes) {
        // The order differs from `_Keyframe`, which pairs each tangent with its weight; all are
        // floats, so a mix-up would compile.
        curve.AddKey({key.Time, key.Value, key.InTangent, key.OutTangent, key.InWeight, key.OutWeight});
    }
}

}  // namespace cw::CWVR_Animation
