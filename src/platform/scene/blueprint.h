#pragma once

#include "platform/core/asset_files.h"

namespace cw {

/// An object of a scene file with its templates, parameters, overrides and copies worked out: plain data, from which
/// the objects are then built. Making one is safe on any thread.
struct Blueprint {
    /// A map of name, tag, layer, active, static, position, rotation, scale and components.
    DataNode properties;
    /// The template files of which this object is the root.
    std::vector<std::string> templateFiles;
    std::vector<Blueprint> children;

    /// The top objects of "scenes/NAME.yaml".
    static Result<std::vector<Blueprint>> OfScene(const AssetFiles& files, std::string_view name);
    /// "templates/NAME.yaml" with its parameters at their defaults.
    static Result<Blueprint> OfTemplate(const AssetFiles& files, std::string_view name);
};

}  // namespace cw
