/*
 * Plain float structs that convert implicitly to and from the engine's Vec3 and Quat, and that
 * hand their members by name to a visitor for serialization.
 */
#pragma once

// Vectors and rotations as strokes, recordings and the wire carry them.

#include <string>

#include "platform/core/math.h"

namespace cw {

struct SerializableVector3 {
    float x = 0, y = 0, z = 0;

    SerializableVector3() = default;
    SerializableVector3(float rX, float rY, float rZ) : x(rX), y(rY), z(rZ) {}
    SerializableVector3(Vec3 vector) : SerializableVector3(vector.x, vector.y, vector.z) {}
    operator Vec3() const { return {x, y, z}; }
    std::string ToString() const { return fmt::format("[{}, {}, {}]", x, y, z); }

    static constexpr std::string_view SerialStruct = "SerializableVector3";
    // `self` is deduced, so the same list serves a const object being read and a mutable one being
    // filled. The visitor gets these strings, so renaming a C++ field does not change the names it
    // sees.
    static void SerialMembers(auto& self, auto member) {
        member("x", self.x);
        member("y", self.y);
        member("z", self.z);
    }
};

struct SerializableQuaternion {
    float x = 0, y = 0, z = 0, w = 0;

    SerializableQuaternion() = default;
    SerializableQuaternion(float rX, float rY, float rZ, float rW) : x(rX), y(rY), z(rZ), w(rW) {}
    SerializableQuaternion(Quat rotation) : SerializableQuaternion(rotation.x, rotation.y, rotation.z, rotation.w) {}
    // Quat takes w first, while this struct stores and prints it last: (0, 0, 0, 1) here becomes
    // {1, 0, 0, 0}.
    operator Quat() const { return {w, x, y, z}; }
    std::string ToString() const { return fmt::format("[{}, {}, {}, {}]", x, y, z, w); }

    static constexpr std::string_view SerialStruct = "SerializableQuaternion";
    static void SerialMembers(auto& self, auto member) {
        member("x", self.x);
        member("y", self.y);
        member("z", self.z);
        member("w", self.w);
    }
};

}  // namespace cw
