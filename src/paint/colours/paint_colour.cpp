/*
 * Reads colour groups from palette files in two steps. PaintGroupDocument::Load fetches only the
 * raw text, and PaintColorCollection::LoadFromText parses such text, so malformed XML shows up in
 * the second step. Fields go through Read, which picks a Parse by the field's type, and the first
 * value that does not fit ends the load.
 */
#include "paint/colours/paint_colour.h"

#include <charconv>

#include "platform/formats/xml.h"
#include "platform/scene/world.h"

namespace cw {
namespace {

bool Parse(const std::string& text, std::string& value) {
    value = text;
    return true;
}

// The result tells whether the text was understood, not what it said: "false" yields false and
// succeeds, while "yes" yields false and fails.
bool Parse(const std::string& text, bool& value) {
    value = text == "true" || text == "1";
    return value || text == "false" || text == "0";
}

// The whole text must be a number, so "12px", an empty text, and "3.5" for an int all fail.
// from_chars does not accept a leading plus, hence the skip.
template <class Number>
bool Parse(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data() + text.starts_with('+'), end, value);
    return parsed.ec == std::errc() && parsed.ptr == end;
}

/// A missing element leaves `value` as it is.
template <class T>
bool Read(const XmlElement& parent, std::string_view name, T& value) {
    const XmlElement* element = parent.Find(name);
    return !element || Parse(element->text, value);
}

bool ReadColour(const XmlElement& element, PaintColour& colour) {
    return Read(element, "Name", colour.Name) && Read(element, "R", colour.R) && Read(element, "G", colour.G) &&
           Read(element, "B", colour.B) && Read(element, "Metallic", colour.Metallic) &&
           Read(element, "Shininess", colour.Shininess);
}

}  // namespace

void PaintColour::SetColor(Color color) {
    // A channel of 0.5 becomes 127, since 127.5 loses its fraction.
    R = static_cast<int>(color.r * 255);
    G = static_cast<int>(color.g * 255);
    B = static_cast<int>(color.b * 255);
}

Result<void> PaintColorCollection::LoadFromText(std::string_view xml) {
    const Result<XmlElement> root = ParseXml(xml);
    if (!root) return root.GetError();
    if (root->name != "PaintColorCollection") return Failure("<{}> is not a colour group", root->name);

    // Filled aside and moved in at the end, so a failed load leaves the present group as it was.
    PaintColorCollection group;
    // Parsing a string cannot fail, so only IsLocked can lead to this error.
    if (!Read(*root, "Name", group.Name) || !Read(*root, "Author", group.Author) ||
        !Read(*root, "IsLocked", group.IsLocked)) {
        return Failure("IsLocked is neither true nor false");
    }
    if (const XmlElement* list = root->Find("Colours")) {
        for (const XmlElement& item : list->children) {
            if (item.name != "Colours") continue;
            PaintColour& colour = *group.Colours.emplace_back(std::make_shared<PaintColour>());
            // The new colour is already in the list, so the message counts from 1.
            if (!ReadColour(item, colour)) return Failure("colour {} has a malformed number", group.Colours.size());
        }
    }
    if (group.Colours.empty()) return Failure("the group has no colours");
    *this = std::move(group);
    return {};
}

Result<Asset<PaintGroupDocument>> PaintGroupDocument::Load(std::string_view name) {
    const std::string file = fmt::format("palettes/{}.xml", name);
    const Result<std::string> text = World::Current().Files().ReadText(file);
    if (!text) return text.GetError();
    return std::make_shared<PaintGroupDocument>(file, *text);
}

}  // namespace cw
