/*
 * Holds the settings as written and expands references only when a value is asked for, so a later
 * override also reaches the settings that refer to it.
 */
#include "platform/scene/settings.h"

namespace cw {

Settings::Settings() : m_values(*World::Current().Files().ReadData("settings.yaml")) {}

Result<void> Settings::Override(const Path& file) {
    const Result<Bytes> bytes = ReadFile(file);
    if (!bytes) return bytes.GetError();
    const Result<DataNode> values = DataNode::Parse(AsText(*bytes), file.string());
    if (!values) return values.GetError();
    return CatchDataErrors([&] {
        // All keys are checked before the first value is replaced, so an unknown one changes
        // nothing.
        for (const DataNode& value : values->Entries()) {
            if (!m_values.Find(value.Key())) value.Fail(fmt::format("unknown setting '{}'", value.Key()));
        }
        for (const DataNode& value : values->Entries()) m_values.Entry(value.Key()).Replace(value);
        // The results are dropped: expanding each value makes a bad reference fail now and not at
        // its first use.
        for (const DataNode& value : values->Entries()) Get(value.Key());
    });
}

void Settings::Set(std::string_view key, std::string value) {
    m_values.Entry(m_values[key].Key()).SetText(std::move(value));
}

std::string Settings::Expand(const DataNode& value, int depth) const {
    // Among 3 settings a chain without repeats reaches depth 2, so one that gets to depth 4 must
    // be going in circles.
    if (depth > std::ssize(m_values.Entries())) value.Fail("the setting contains itself");
    auto text = value.As<std::string>();
    for (size_t start; (start = text.find("${")) != std::string::npos;) {
        const size_t end = text.find('}', start);
        const DataNode* other = end == text.npos ? nullptr : m_values.Find(text.substr(start + 2, end - start - 2));
        if (!other) value.Fail(fmt::format("'{}' names no setting", text.substr(start)));
        // In "a${b}c" start is 1 and end is 4: the name is the 1 character from 3, and 4
        // characters are replaced.
        text.replace(start, end - start + 1, Expand(*other, depth + 1));
    }
    return text;
}

}  // namespace cw
