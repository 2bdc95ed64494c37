#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/core/result.h"

namespace cw {

/// Hand-written data that does not mean what its reader needs. The text begins with the file and line.
class DataError : public std::runtime_error {
    using runtime_error::runtime_error;
};

/// A piece of a YAML file that remembers where it was written. Reading it as something that it is not throws a
/// `DataError`, so that a loader is written for the good case and catches once, with `CatchDataErrors`.
class DataNode {
public:
    enum class Kind { Null, Scalar, List, Map };

    DataNode() = default;
    static Result<DataNode> Parse(std::string_view yaml, std::string fileName);

    bool IsNull() const { return m_kind == Kind::Null; }
    bool IsScalar() const { return m_kind == Kind::Scalar; }
    bool IsList() const { return m_kind == Kind::List; }
    bool IsMap() const { return m_kind == Kind::Map; }

    const std::string& Text() const;
    /// The items of a list. Null counts as empty.
    std::span<const DataNode> Items() const;
    /// The values of a map in the order written, each of which knows its `Key`. Null counts as empty.
    std::span<const DataNode> Entries() const;
    const std::string& Key() const { return m_key; }
    const DataNode* Find(std::string_view key) const;
    /// The entry that must be there.
    const DataNode& operator[](std::string_view key) const;
    /// Fails on any other key, which is most likely a slip of the hand.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    /// Reads a bool, int, float, std::string, Vec2, Vec3, Vec4, IVec2 (a list, or one number for all), Quat (Euler
    /// angles), Color ("#rrggbb", "#rrggbbaa" or a list) or an enumeration (a value's name).
    template <class T>
    T As() const {
        T value{};
        Read(value);
        return value;
    }

    template <class T>
    T Get(std::string_view key, T fallback) const {
        const DataNode* entry = Find(key);
        return entry ? entry->As<T>() : fallback;
    }

    const std::string& File() const;
    [[noreturn]] void Fail(std::string_view problem) const;

    // For loaders that combine files before they read them.

    /// An empty node of the given kind, written where this one was.
    DataNode Blank(Kind kind) const;
    void SetText(std::string text);
    /// The entry under `key`, added as null when it is missing. Turns null into a map.
    DataNode& Entry(std::string_view key);
    /// Turns null into a list.
    void Append(DataNode item);
    void Erase(std::string_view key);
    /// Takes the other's content and place of writing, and keeps its own key.
    void Replace(DataNode other);
    /// Lays `over` on top: maps are combined key by key, anything else is replaced.
    void Merge(const DataNode& over);
    /// A list's items or a map's values.
    std::span<DataNode> Children() { return m_children; }

private:
    friend struct YamlReader;

    void Expect(Kind kind) const;
    void Read(bool& value) const;
    void Read(int& value) const;
    void Read(float& value) const;
    void Read(std::string& value) const;
    void Read(Quat& value) const;
    void Read(Color& value) const;
    size_t ReadChoice(std::span<const std::string_view> names) const;

    template <glm::length_t N, class T>
    void Read(glm::vec<N, T>& vector) const {
        if (!IsScalar() && Items().size() != N) Fail(fmt::format("expected {} numbers", N));
        for (glm::length_t i = 0; i < N; ++i) (IsScalar() ? *this : m_children[i]).Read(vector[i]);
    }

    template <class Enum, class = std::enable_if_t<std::is_enum_v<Enum>>>
    void Read(Enum& value) const {
        value = static_cast<Enum>(ReadChoice(EnumNames<Enum>()));
    }

    Kind m_kind = Kind::Null;
    int m_line = 0;
    std::shared_ptr<const std::string> m_file;
    std::string m_key;
    std::string m_text;
    std::vector<DataNode> m_children;
};

/// What `load` returns, or the text of the `DataError` that it throws.
template <class Load>
auto CatchDataErrors(Load&& load) -> Result<decltype(load())> {
    try {
        if constexpr (std::is_void_v<decltype(load())>) {
            load();
            return {};
        } else {
            return load();
        }
    } catch (const DataError& error) {
        return Error{error.what()};
    }
}

}  // namespace cw
