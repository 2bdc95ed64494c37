#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/result.h"

namespace cw {

class Json;

using JsonArray = std::vector<Json>;

/// Members in the order in which they were added: `JsonObject{{"db", name}, {"limit", 10}}`.
class JsonObject {
public:
    using Member = std::pair<std::string, Json>;

    JsonObject() = default;
    JsonObject(std::initializer_list<Member> members);

    const Json* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    /// The member's text form; empty when it is missing.
    std::string Text(std::string_view key) const;
    /// A member that is there already keeps its place.
    void Set(std::string_view key, Json value);
    const std::vector<Member>& Members() const { return m_members; }

    bool operator==(const JsonObject&) const;

private:
    std::vector<Member> m_members;
};

/// Any JSON value; null by default. Safe on any thread.
class Json {
public:
    using Value = std::variant<std::nullptr_t, bool, int64_t, double, std::string, JsonArray, JsonObject>;

    Json() = default;
    Json(bool value) : m_value(value) {}
    Json(int value) : m_value(int64_t{value}) {}
    Json(int64_t value) : m_value(value) {}
    Json(double value) : m_value(value) {}
    Json(const char* value) : m_value(std::string(value)) {}
    Json(std::string_view value) : m_value(std::string(value)) {}
    Json(std::string value) : m_value(std::move(value)) {}
    Json(JsonArray value) : m_value(std::move(value)) {}
    Json(JsonObject value) : m_value(std::move(value)) {}

    /// Refuses text that is nested beyond reason.
    static Result<Json> Parse(std::string_view text);
    /// Without blanks between the tokens.
    std::string Dump() const;
    /// A string as it is, null as nothing, anything else as its JSON.
    std::string Text() const;

    /// Null when it holds something else.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&m_value);
    }
    bool IsNull() const { return As<std::nullptr_t>() != nullptr; }
    const Value& Held() const { return m_value; }

    bool operator==(const Json&) const = default;

private:
    Value m_value;
};

}  // namespace cw
