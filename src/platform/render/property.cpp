/*
 * Turns uniform names into integers that compare quickly, and scene data into the values that a
 * `PropertySet` keeps in a short list searched from the front.
 */
#include "platform/render/property.h"

#include <cctype>

#include "platform/scene/decode.h"

namespace cw {
namespace {

// `is_transparent` lets `find` take a view without building a string.
struct TextHash : std::hash<std::string_view> {
    using is_transparent = void;
};

}  // namespace

PropertyId::PropertyId(std::string_view name) {
    static std::unordered_map<std::string, int, TextHash, std::equal_to<>> indices;
    auto found = indices.find(name);
    // The size is read before the insertion, so the first name gets 0; -1 stays for an id without
    // a name.
    if (found == indices.end()) found = indices.emplace(name, static_cast<int>(indices.size())).first;
    m_index = found->second;
}

PropertyValue ReadPropertyValue(const DataNode& node) {
    if (node.IsList()) {
        // Missing numbers keep these defaults: a list of 0.5 and 2 gives (0.5, 2, 0, 1).
        Vec4 vector(0, 0, 0, 1);
        if (node.Items().size() > 4) node.Fail("expected at most 4 numbers");
        for (int i = 0; const DataNode& item : node.Items()) vector[i++] = item.As<float>();
        return vector;
    }
    const std::string& text = node.Text();
    if (text.starts_with('#')) return node.As<Color>().Rgba();
    if (text == "true" || text == "false") return Vec4(node.As<bool>());
    // Must follow the test for "true" and "false", which would otherwise be taken for textures.
    if (std::isalpha(static_cast<unsigned char>(text[0]))) return Decode<Asset<Texture>>(node);
    return node.As<Vec4>();
}

void PropertySet::Set(PropertyId id, PropertyValue value) {
    for (auto& [knownId, knownValue] : m_values) {
        if (knownId == id) return void(knownValue = std::move(value));
    }
    m_values.emplace_back(id, std::move(value));
}

const PropertyValue* PropertySet::Find(PropertyId id) const {
    for (const auto& [knownId, value] : m_values) {
        if (knownId == id) return &value;
    }
    return nullptr;
}

}  // namespace cw
