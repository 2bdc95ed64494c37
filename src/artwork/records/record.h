#pragma once

// The records of every recording. Each is laid out in memory exactly as it is in a file; poses are in the world.

#include <bit>
#include <cstdint>

#include "platform/core/math.h"

namespace cw::Record {

static_assert(std::endian::native == std::endian::little);

/// Written as 1 or 0; any other value reads as true.
struct Bool32 {
    uint32_t bits = 0;

    Bool32(bool value = false) : bits(value) {}
    operator bool() const { return bits != 0; }
};

struct SerializableVec2 {
    float x = 0, y = 0;

    SerializableVec2(Vec2 vector = {}) : x(vector.x), y(vector.y) {}
    Vec2 ToVector2() const { return {x, y}; }
};

struct SerializableVec3 {
    float x = 0, y = 0, z = 0;

    SerializableVec3(Vec3 vector = {}) : x(vector.x), y(vector.y), z(vector.z) {}
    Vec3 ToVector3() const { return {x, y, z}; }
};

struct SerializableVec4 {
    float x = 0, y = 0, z = 0, w = 0;

    SerializableVec4(Vec4 vector = {}) : x(vector.x), y(vector.y), z(vector.z), w(vector.w) {}
    SerializableVec4(Quat rotation) : x(rotation.x), y(rotation.y), z(rotation.z), w(rotation.w) {}
    Vec4 ToVector4() const { return {x, y, z, w}; }
    Quat ToQuaternion() const { return {w, x, y, z}; }
    /// Opaque, whatever `w` holds.
    Color ToColor() const { return {x, y, z, 1}; }
};

struct SerializableTransform {
    SerializableVec3 position;
    SerializableVec4 rotation;

    SerializableTransform() = default;
    SerializableTransform(const Pose& pose) : position(pose.position), rotation(pose.rotation) {}

    /// What makes no sense, such as the zero rotation of an empty record, is taken from `fallback`.
    Pose ToPose(const Pose& fallback) const {
        const float length = glm::length(rotation.ToVector4());
        return {std::isfinite(glm::length(position.ToVector3())) ? position.ToVector3() : fallback.position,
                std::isnormal(length) ? rotation.ToQuaternion() / length : fallback.rotation};
    }
};

struct SerializableCamera {
    SerializableTransform transform;
    float fov = 0;
};

/// Which slot holds what differs between the recorders; docs/formats.md has the table.
struct SerializablePaint {
    int32_t id = 0;
    int32_t capIndex = 0;
    SerializableVec3 point;
    SerializableVec2 texcoord;
    float distance = 0;
    SerializableVec4 color;
    float pressure = 0;
    Bool32 first;
    float canAngle = 0;
    Bool32 RightHanded;
};

struct SerializablePose {
    SerializablePaint paint;
    SerializableTransform lHand;
    SerializableTransform rHand;
    SerializableTransform head;
};

static_assert(sizeof(SerializableTransform) == 28 && sizeof(SerializableCamera) == 32);
static_assert(sizeof(SerializablePaint) == 64 && sizeof(SerializablePose) == 148);

}  // namespace cw::Record
