#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/math.h"

namespace cw {

class Object;

namespace Helpers {

/// `a` brought into 0 .. n - 1; unchanged when `n` is 0.
constexpr int Wrap(int a, int n) {
    return n == 0 ? a : (a % n + n) % n;
}

const std::string& GetSceneName();
/// What the player is told that a level is called.
std::string GetFormattedSceneName(std::string_view level);
/// Made when it is missing.
Path GetTempSavePath();

/// The first descendant of that name, depth first, active or not.
Object* GetChildByName(Object& parent, std::string_view name);
/// The nearest ancestor of that name.
Object* TraverseParentsAndFind(const Object& start, std::string_view objectName);

/// Reads "(1.5, 2, 3)", with or without the parentheses.
Result<Vec3> StringToVector3(std::string_view text);
/// Reads x, y, z and w likewise.
Result<Quat> StringToQuaternion(std::string_view text);

}  // namespace Helpers

/// Not clamped.
constexpr float Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

/// Up to `length` elements from `index`; with `padToLength`, filled up with default values.
template <class T>
std::vector<T> CopySlice(std::span<const T> source, size_t index, size_t length, bool padToLength) {
    const auto rest = source.subspan(std::min(index, source.size()));
    std::vector<T> slice(rest.begin(), rest.begin() + std::min(length, rest.size()));
    if (padToLength) slice.resize(length);
    return slice;
}

/// `source` cut into pieces of `count`, which must be positive.
template <class T>
std::vector<std::vector<T>> Slices(std::span<const T> source, size_t count, bool padToLength) {
    std::vector<std::vector<T>> slices;
    for (size_t i = 0; i < source.size(); i += count) slices.push_back(CopySlice(source, i, count, padToLength));
    return slices;
}

}  // namespace cw
