#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace cw {

/// An element with its text and the elements inside it. Attributes are not kept.
struct XmlElement {
    std::string name;
    std::string text;
    std::vector<XmlElement> children;

    /// The first child of that name, or null.
    const XmlElement* Find(std::string_view childName) const;
};

/// The document's root element. Fails on malformed or absurdly nested text. Safe on any thread.
Result<XmlElement> ParseXml(std::string_view text);

}  // namespace cw
