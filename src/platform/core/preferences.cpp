/*
 * Holds the settings in a map and stores them as a JSON object. The constructor loads the file,
 * and the setters touch only the map and raise `m_changed`. `SaveInBackground` turns the map into
 * text on the calling thread and hands that copy to a worker, so the worker never reads
 * `m_values`. The destructor writes whatever is still flagged.
 */
#include "platform/core/preferences.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace cw {
namespace {

void Save(const Path& file, const std::string& text) {
    const Result<void> written = WriteFileAtomically(file, AsBytes(text));
    if (!written) LogError("The preferences were not saved: {}", written.Message());
}

}  // namespace

Preferences::Preferences(Path file) : m_file(std::move(file)) {
    std::error_code error;
    if (!std::filesystem::exists(m_file, error)) return;
    const Result<Bytes> bytes = ReadFile(m_file);
    // A file that fails to load goes the same way as one that is not a JSON object.
    if (bytes && Parse(cw::AsText(*bytes))) return;

    const Path aside = Path(m_file).concat(".broken");
    // Out of the way, so that the next save does not overwrite it.
    std::filesystem::rename(m_file, aside, error);
    LogWarning("The preferences could not be read and start afresh; the old ones are in {}", aside.string());
}

Preferences::~Preferences() {
    // Before the last write, because both go to the same file and the older text must not land on
    // top of the newer.
    if (m_saving) m_saving->Take();
    if (m_changed) Save(m_file, Serialize());
}

template <class T>
T Preferences::Get(std::string_view key, T fallback) const {
    const auto found = m_values.find(key);
    // No conversion takes place: a key that holds the integer 3 gives a float caller the fallback.
    const T* value = found == m_values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::optional<std::string> Preferences::AsText(std::string_view key) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) return std::nullopt;
    return std::visit([](const auto& value) { return fmt::to_string(value); }, found->second);
}

void Preferences::Set(std::string_view key, Value value) {
    const auto found = m_values.find(key);
    // Setting the same value again causes no write. The kind counts too, so integer 1 and float 1
    // differ.
    if (found != m_values.end() && found->second == value) return;
    m_values.insert_or_assign(std::string(key), std::move(value));
    m_changed = true;
}

void Preferences::Delete(std::string_view key) {
    m_changed |= m_values.erase(std::string(key)) > 0;
}

void Preferences::DeleteAll() {
    m_values.clear();
    m_changed = true;
}

void Preferences::SaveInBackground(Workers& workers, const Clock& clock) {
    if (m_saving && m_saving->IsOver(clock)) m_saving.reset();
    // One save at a time. A change made meanwhile keeps its flag and goes out in a later call.
    if (m_saving || !m_changed) return;
    m_saving.emplace(workers.Start(Save, m_file, Serialize()));
    m_changed = false;
}

bool Preferences::Parse(std::string_view text) {
    // Without exceptions, malformed text gives a discarded value, which is not an object either.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) return false;
    // Values of other kinds, such as booleans and lists, are skipped.
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) m_values[key] = value.get<std::string>();
        if (value.is_number_integer()) m_values[key] = value.get<int>();
        if (value.is_number_float()) m_values[key] = value.get<float>();
    }
    return true;
}

std::string Preferences::Serialize() const {
    auto document = nlohmann::json::object();
    for (const auto& [key, value] : m_values) std::visit([&](const auto& held) { document[key] = held; }, value);
    // Invalid UTF-8 in a text is replaced, where the default handler would throw. A float of 2 is
    // written as 2.0, so it comes back as a float.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

}  // namespace cw
