#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/data.h"

namespace cw {

/// One of the up to 32 layers listed in "layers.yaml"; the first by default. Written as its name.
struct Layer {
    int index = 0;

    /// Throws for a name that is not listed.
    static Layer Named(std::string_view name);
    static Layer FromData(const DataNode& name);
    bool operator==(const Layer&) const = default;
};

/// A set of layers, which cameras see and rays hit. Written as a name, a list of names, `all` or `{ except: [...] }`.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask Of(Layer layer) { return {1u << layer.index}; }
    static LayerMask Named(std::string_view name) { return Of(Layer::Named(name)); }
    static LayerMask FromData(const DataNode& node);

    bool Contains(Layer layer) const { return bits & Of(layer).bits; }
    LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    LayerMask Without(LayerMask other) const { return {bits & ~other.bits}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace cw
