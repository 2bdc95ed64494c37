#pragma once

#include "platform/scene/world.h"

namespace cw {

/// The menus' texts in the player's language. A term is the English text, in any case; the files in "locale/" give
/// the others. A file that lacks a language for a term is a fault.
class Localization : public System {
public:
    static constexpr std::array<std::string_view, 4> LanguageCodes{"en", "es", "fr", "de"};

    Localization();

    /// Applies the language even when it is the current one, and remembers it. An unknown code is logged.
    void SetLanguage(std::string_view name, std::string_view code);
    std::string_view LanguageCode() const { return LanguageCodes[m_language]; }

    bool Knows(std::string_view term) const;
    /// The term itself when there is no translation.
    std::string_view Translate(std::string_view term) const;

    Event<> OnLanguageChanged;

private:
    void ReadTopic(const DataNode& topic);
    bool Select(std::string_view code);

    using Texts = std::array<std::string, LanguageCodes.size()>;
    /// By the term as the file writes it, so that "ONLINE" and "Online" keep their own texts.
    std::map<std::string, Texts, std::less<>> m_terms;
    /// By the term in capitals, for a term written in another case than the file's.
    std::map<std::string, const Texts*, std::less<>> m_folded;
    size_t m_language = 0;
};

}  // namespace cw
