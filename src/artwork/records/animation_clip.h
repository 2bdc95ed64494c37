#pragma once

// Keyframe animation as it is kept in files: the camera path's one clip, and the transform recorder's list of clips.

#include "platform/animation/curve.h"
#include "platform/formats/nrbf.h"

namespace cw::CWVR_Animation {

struct _Keyframe {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float InWeight = 0;
    float OutTangent = 0;
    float OutWeight = 0;

    static constexpr std::string_view SerialStruct = "CWVR_Animation._Keyframe";
    static void SerialMembers(auto& self, auto member) {
        member("Time", self.Time);
        member("Value", self.Value);
        member("InTangent", self.InTangent);
        member("InWeight", self.InWeight);
        member("OutTangent", self.OutTangent);
        member("OutWeight", self.OutWeight);
    }
};

struct _AnimationCurve {
    std::string Type;          ///< "Transform" or "Camera".
    std::string PropertyName;  ///< Such as "localPosition.x" or "field of view".
    std::vector<_Keyframe> Keyframes;

    static constexpr std::string_view SerialClass = "CWVR_Animation._AnimationCurve";
    static void SerialMembers(auto& self, auto member) {
        member("Type", self.Type);
        member("PropertyName", self.PropertyName);
        member("Keyframes", self.Keyframes);
    }

    static _AnimationCurve From(std::string type, std::string property, const AnimationCurve& curve);
    /// Adds its keys to `curve`; those at times that it has already are refused.
    void AddTo(AnimationCurve& curve) const;
};

struct _AnimationClip {
    std::optional<std::string> ObjectName;  ///< Empty in a camera path.
    std::vector<_AnimationCurve> AnimCurves;

    static constexpr std::string_view SerialClass = "CWVR_Animation._AnimationClip";
    static void SerialMembers(auto& self, auto member) {
        member("ObjectName", self.ObjectName);
        member("AnimCurves", self.AnimCurves);
    }
};

/// The seven transform properties in the order of every clip's curves; a camera path adds `FieldOfView`.
inline constexpr std::array<std::string_view, 7> TransformProperties{
    "localPosition.x", "localPosition.y", "localPosition.z", "localRotation.x",
    "localRotation.y", "localRotation.z", "localRotation.w"};
inline constexpr std::string_view FieldOfView = "field of view";

}  // namespace cw::CWVR_Animation
