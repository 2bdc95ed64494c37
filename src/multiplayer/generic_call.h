#pragma once

// The values of a generic call, as they travel inside the avatar's "GenericRPCReceiver".

#include "paint/surface/network_brush_stroke.h"
#include "platform/formats/nrbf.h"

namespace cw {

using GenericValue = std::variant<int32_t, float, bool, std::string, nrbf::Array<NetworkBrushStroke>>;
using GenericArgs = nrbf::Array<GenericValue>;

namespace detail {

template <class Values, class Target, class... Parameters, size_t... Index>
bool CallWithValues(Target& target, void (Target::*method)(Parameters...), const Values& values,
                    std::index_sequence<Index...>) {
    const std::tuple arguments{std::get_if<std::decay_t<Parameters>>(&values[Index])...};
    if (!(std::get<Index>(arguments) && ...)) return false;
    (target.*method)(*std::get<Index>(arguments)...);
    return true;
}

}  // namespace detail

/// Calls `method` with `values` when they are exactly its parameters in number and type; otherwise calls nothing.
template <class Values, class Target, class... Parameters>
bool CallWithValues(Target& target, void (Target::*method)(Parameters...), const Values& values) {
    if (values.size() != sizeof...(Parameters)) return false;
    return detail::CallWithValues(target, method, values, std::index_sequence_for<Parameters...>{});
}

/// Every number is one.
bool AllFinite(const GenericArgs& values);

}  // namespace cw
