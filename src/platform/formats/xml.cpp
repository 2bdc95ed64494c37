/*
 * Parses XML with pugixml and copies its elements into a tree of `XmlElement`, which owns its
 * strings and so outlives the parser's document.
 */
#include "platform/formats/xml.h"

#include <algorithm>
#include <pugixml.hpp>

namespace cw {
namespace {

constexpr int MaxDepth = 64;

Result<XmlElement> Convert(pugi::xml_node node, int depth) {
    // The root has depth 0, so 64 levels may lie beneath it. The limit bounds this function's
    // recursion.
    if (depth > MaxDepth) return Failure("XML elements are nested more than {} deep", MaxDepth);
    // `text()` gives the first piece of text only: "one" for an element that holds "one", a child
    // and then "two".
    XmlElement element{node.name(), node.text().get()};
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        Result<XmlElement> converted = Convert(child, depth + 1);
        if (!converted) return converted;
        element.children.push_back(*std::move(converted));
    }
    return element;
}

}  // namespace

const XmlElement* XmlElement::Find(std::string_view childName) const {
    // The result points into `children` and is valid only while that vector stays unchanged.
    const auto found = std::ranges::find(children, childName, &XmlElement::name);
    return found == children.end() ? nullptr : &*found;
}

Result<XmlElement> ParseXml(std::string_view text) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_trim_pcdata);
    if (!parsed) return Failure("malformed XML at byte {}: {}", parsed.offset, parsed.description());
    return Convert(document.document_element(), 0);
}

}  // namespace cw
