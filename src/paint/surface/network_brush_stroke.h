#pragma once

#include "player/shared/serializable.h"

namespace cw {

/// One brush, or a painter's new settings, on its way to the other players of a room. The names and the order of the
/// members are those of the wire.
struct NetworkBrushStroke {
    int32_t Id = 0;
    float Point_Color_x = 0, Point_Color_y = 0, Point_Color_z = 0;  ///< The world hit point, or the colour.
    float Pressure_CapIndex = 0;
    float TexCoord_x = 0, TexCoord_y = 0;
    float Distance_Metallic = 0;
    float canAngle = 0;  ///< Radians.
    bool First = false;
    bool SettingsChange = false;
    float CanPos_x = 0, CanPos_y = 0, CanPos_z = 0;
    float CanRot_x = 0, CanRot_y = 0, CanRot_z = 0, CanRot_w = 1;
    SerializableQuaternion HandRot{0, 0, 0, 1};
    SerializableVector3 HandPos;

    /// Every number is one.
    bool IsFinite() const;

    static constexpr std::string_view SerialClass = "NetworkBrushStroke";
    static void SerialMembers(auto& self, auto member) {
        member("Id", self.Id);
        member("Point_Color_x", self.Point_Color_x);
        member("Point_Color_y", self.Point_Color_y);
        member("Point_Color_z", self.Point_Color_z);
        member("Pressure_CapIndex", self.Pressure_CapIndex);
        member("TexCoord_x", self.TexCoord_x);
        member("TexCoord_y", self.TexCoord_y);
        member("Distance_Metallic", self.Distance_Metallic);
        member("canAngle", self.canAngle);
        member("First", self.First);
        member("SettingsChange", self.SettingsChange);
        member("CanPos_x", self.CanPos_x);
        member("CanPos_y", self.CanPos_y);
        member("CanPos_z", self.CanPos_z);
        member("CanRot_x", self.CanRot_x);
        member("CanRot_y", self.CanRot_y);
        member("CanRot_z", self.CanRot_z);
        member("CanRot_w", self.CanRot_w);
        member("HandRot", self.HandRot);
        member("HandPos", self.HandPos);
    }
};

}  // namespace cw
