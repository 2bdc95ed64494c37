#pragma once

#include "platform/scene/world.h"

namespace cw {

/// What differs from one deployment to the next, such as addresses and bucket names. "settings.yaml" holds every key
/// with its default; "${key}" inside a value stands for another setting.
class Settings : public System {
public:
    Settings();

    /// Takes the values of a file of the same form. An unknown key is a failure.
    Result<void> Override(const Path& file);
    void Set(std::string_view key, std::string value);
    /// Throws for an unknown key.
    std::string Get(std::string_view key) const { return Expand(m_values[key], 0); }

private:
    std::string Expand(const DataNode& value, int depth) const;

    DataNode m_values;
};

}  // namespace cw
