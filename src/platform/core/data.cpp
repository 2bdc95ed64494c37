/*
 * Turns YAML text into a tree of nodes and reads typed values out of it. The parsed nodes share
 * one file name while each keeps its own line, so that an error can point at the text. A read that
 * meets the wrong kind or unusable text ends in `Fail`, which throws. `Parse` turns that exception
 * and the YAML library's own into a failed result; reads made later leave the catching to their
 * caller.
 */
#include "platform/core/data.h"

#include <yaml-cpp/yaml.h>

#include <charconv>

namespace cw {
namespace {

// The whole text must be used up: "12px" stops at the p and fails, as do an empty text, a leading
// space and a number too large for the type.
template <class Number, class... Base>
bool ParseWhole(std::string_view text, Number& number, Base... base) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

struct YamlReader {
    std::shared_ptr<const std::string> file;

    DataNode Convert(const YAML::Node& yaml, int line) const {
        DataNode node;
        node.m_file = file;
        node.m_line = line;
        if (yaml.IsScalar()) {
            node.SetText(yaml.Scalar());
        } else if (yaml.IsSequence()) {
            node.m_kind = DataNode::Kind::List;
            // The library counts lines from 0, messages count from 1.
            for (const YAML::Node& item : yaml) node.Append(Convert(item, item.Mark().line + 1));
        } else if (yaml.IsMap()) {
            node.m_kind = DataNode::Kind::Map;
            for (const auto& entry : yaml) {
                const std::string& key = entry.first.Scalar();
                // A value takes its key's line, so a block that starts lower down is still
                // reported where it is named.
                DataNode value = Convert(entry.second, entry.first.Mark().line + 1);
                if (node.Find(key)) value.Fail(fmt::format("'{}' is given twice", key));
                node.Entry(key).Replace(std::move(value));
            }
        }
        return node;
    }
};

Result<DataNode> DataNode::Parse(std::string_view yaml, std::string fileName) {
    const YamlReader reader{std::make_shared<const std::string>(std::move(fileName))};
    try {
        return CatchDataErrors([&] { return reader.Convert(YAML::Load(std::string(yaml)), 1); });
    } catch (const YAML::Exception& error) {
        return Failure("{}:{}: {}", *reader.file, error.mark.line + 1, error.msg);
    }
}

const std::string& DataNode::Text() const {
    Expect(Kind::Scalar);
    return m_text;
}

std::span<const DataNode> DataNode::Items() const {
    if (!IsNull()) Expect(Kind::List);
    return m_children;
}

std::span<const DataNode> DataNode::Entries() const {
    if (!IsNull()) Expect(Kind::Map);
    return m_children;
}

const DataNode* DataNode::Find(std::string_view key) const {
    const auto entries = Entries();
    const auto found = std::ranges::find(entries, key, &DataNode::m_key);
    return found == entries.end() ? nullptr : &*found;
}

const DataNode& DataNode::operator[](std::string_view key) const {
    const DataNode* entry = Find(key);
    if (!entry) Fail(fmt::format("'{}' is missing", key));
    return *entry;
}

void DataNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const DataNode& entry : Entries()) {
        if (std::ranges::find(keys, entry.m_key) != keys.end()) continue;
        entry.Fail(fmt::format("unknown key '{}'; expected one of: {}", entry.m_key, fmt::join(keys, ", ")));
    }
}

const std::string& DataNode::File() const {
    static const std::string nowhere = "(no file)";
    return m_file ? *m_file : nowhere;
}

void DataNode::Fail(std::string_view problem) const {
    throw DataError(fmt::format("{}:{}: {}", File(), m_line, problem));
}

DataNode DataNode::Blank(Kind kind) const {
    DataNode blank;
    blank.m_kind = kind;
    blank.m_file = m_file;
    blank.m_line = m_line;
    return blank;
}

void DataNode::SetText(std::string text) {
    m_kind = Kind::Scalar;
    m_text = std::move(text);
    m_children.clear();
}

DataNode& DataNode::Entry(std::string_view key) {
    // `Find` throws on a scalar or a list, so only null can turn into a map here. Adding may move
    // the children: a reference from an earlier call may not outlive it.
    if (const DataNode* entry = Find(key)) return const_cast<DataNode&>(*entry);
    m_kind = Kind::Map;
    DataNode& added = m_children.emplace_back(Blank(Kind::Null));
    added.m_key = key;
    return added;
}

void DataNode::Append(DataNode item) {
    if (IsNull()) m_kind = Kind::List;
    Expect(Kind::List);
    m_children.push_back(std::move(item));
}

void DataNode::Erase(std::string_view key) {
    std::erase_if(m_children, [&](const DataNode& entry) { return entry.m_key == key; });
}

// `other` is an object of its own, so a node can be replaced by one of its own children.
void DataNode::Replace(DataNode other) {
    other.m_key = std::move(m_key);
    *this = std::move(other);
}

void DataNode::Merge(const DataNode& over) {
    if (!IsMap() || !over.IsMap()) return Replace(over);
    // A missing key is first added as null, which the inner call then replaces. Laying {b: {d: 3}}
    // over {a: 1, b: {c: 2}} gives {a: 1, b: {c: 2, d: 3}}; a null in `over` wipes what was there.
    for (const DataNode& entry : over.m_children) Entry(entry.m_key).Merge(entry);
}

void DataNode::Expect(Kind kind) const {
    constexpr std::string_view Names[] = {"nothing", "a single value", "a list", "a map"};
    if (m_kind == kind) return;
    Fail(fmt::format("expected {}, found {}", Names[static_cast<int>(kind)], Names[static_cast<int>(m_kind)]));
}

void DataNode::Read(bool& value) const {
    constexpr std::string_view Names[] = {"false", "true"};
    value = ReadChoice(Names) == 1;
}

void DataNode::Read(int& value) const {
    if (!ParseWhole(Text(), value)) Fail(fmt::format("'{}' is not a whole number", m_text));
}

void DataNode::Read(float& value) const {
    if (!ParseWhole(Text(), value)) Fail(fmt::format("'{}' is not a number", m_text));
}

void DataNode::Read(std::string& value) const {
    value = IsNull() ? "" : Text();
}

void DataNode::Read(Quat& value) const {
    value = Euler(As<Vec3>());
}

void DataNode::Read(Color& value) const {
    if (IsList()) {
        // A list holds the components as they are, not out of 255; three of them get a fourth of
        // 1.
        value = Color::From(m_children.size() == 3 ? Vec4(As<Vec3>(), 1) : As<Vec4>());
        return;
    }
    // "#ff8800" has 7 characters and becomes "#ff8800ff". The 8 digits fill 32 bits exactly, and
    // their bytes 255, 136, 0 and 255, divided by 255, give 1, 0.533, 0 and 1.
    const std::string digits = Text().size() == 7 ? m_text + "ff" : m_text;
    uint32_t bits = 0;
    if (digits.size() != 9 || digits[0] != '#' || !ParseWhole(std::string_view(digits).substr(1), bits, 16)) {
        Fail(fmt::format("'{}' is not a colour such as \"#ff8800\"", m_text));
    }
    value = Color::From(Vec4(bits >> 24, bits >> 16 & 0xff, bits >> 8 & 0xff, bits & 0xff) / 255.0f);
}

size_t DataNode::ReadChoice(std::span<const std::string_view> names) const {
    const auto found = std::ranges::find(names, Text());
    // An empty text would match the first value without a name, so it is refused even when found.
    if (found != names.end() && !m_text.empty()) return found - names.begin();
    std::vector<std::string_view> choices(names.begin(), names.end());
    std::erase(choices, "");
    Fail(fmt::format("'{}' is not one of: {}", m_text, fmt::join(choices, ", ")));
}

}  // namespace cw
