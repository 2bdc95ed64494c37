#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/data.h"
#include "platform/render/texture.h"

namespace cw {

/// The name of a shader's uniform. Making one from a text is a table look-up, which allocates only for a new name.
class PropertyId {
public:
    PropertyId() = default;
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    bool operator==(const PropertyId&) const = default;

private:
    int m_index = -1;
};

/// Numbers of any kind and colours are kept as four floats; the shader takes as many as its uniform has.
using PropertyValue = std::variant<Vec4, Mat4, Asset<Texture>>;

/// A number, a list of up to four, "#rrggbb[aa]" or the name of a texture.
PropertyValue ReadPropertyValue(const DataNode& node);

class PropertySet {
public:
    void Set(PropertyId id, PropertyValue value);
    const PropertyValue* Find(PropertyId id) const;

private:
    std::vector<std::pair<PropertyId, PropertyValue>> m_values;
};

}  // namespace cw
