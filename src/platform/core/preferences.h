#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/core/files.h"
#include "platform/core/jobs.h"

namespace cw {

/// The player's stored settings. A key holds a text, an integer or a float; asking for another kind than the one it
/// holds gives the fallback. Main thread only.
class Preferences {
public:
    /// A file that cannot be understood is kept beside its place as "NAME.broken".
    explicit Preferences(Path file);
    /// Writes what is still unwritten.
    ~Preferences();

    bool Has(std::string_view key) const { return m_values.contains(key); }
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    /// Whatever the key holds, written out; nothing for a missing key.
    std::optional<std::string> AsText(std::string_view key) const;

    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void Delete(std::string_view key);
    void DeleteAll();

    /// Called once a frame, so that a change survives a kill without a frame waiting for the disk.
    void SaveInBackground(Workers& workers, const Clock& clock);

private:
    using Value = std::variant<std::string, int, float>;

    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);
    bool Parse(std::string_view text);
    std::string Serialize() const;

    Path m_file;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_changed = false;
    std::optional<Job<void>> m_saving;
};

}  // namespace cw
