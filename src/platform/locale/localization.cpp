/*
 * Loads every topic in "locale" and looks up terms in the chosen language, first as written and
 * then in capitals. The constructor reads the topics before it applies the remembered language; a
 * topic that cannot be read is logged, and the others still load.
 */
#include "platform/locale/localization.h"

#include "platform/locale/unicode.h"

namespace cw {
namespace {

constexpr std::string_view LanguageKey = "Language";

}  // namespace

Localization::Localization() {
    const AssetFiles& files = World::Current().Files();
    for (const std::string& name : files.List("locale", ".yaml")) {
        const Result<DataNode> topic = files.ReadData(fmt::format("locale/{}.yaml", name));
        const Result<void> read = topic ? CatchDataErrors([&] { ReadTopic(*topic); }) : topic.GetError();
        if (!read) LogFault("{}", read.Message());
    }
    Select(Prefs().GetString(LanguageKey));
}

void Localization::ReadTopic(const DataNode& topic) {
    for (const DataNode& term : topic.Entries()) {
        const std::span<const DataNode> translations = term.Items();
        if (translations.size() != LanguageCodes.size() - 1) term.Fail("expected Spanish, French and German");
        Texts& texts = m_terms[term.Key()];
        // Slot 0, English, stays empty, because Translate gives back the term itself for it.
        for (size_t i = 0; i < translations.size(); ++i) texts[i + 1] = translations[i].Text();
        // Of terms that differ only in case, the first keeps the folded entry. The pointer stays
        // good because a map does not move its elements when it grows.
        m_folded.try_emplace(ToUpper(term.Key()), &texts);
    }
}

bool Localization::Select(std::string_view code) {
    const auto found = std::ranges::find(LanguageCodes, code);
    // An unknown code leaves the language as it was, which is English during construction.
    if (found != LanguageCodes.end()) m_language = found - LanguageCodes.begin();
    return found != LanguageCodes.end();
}

void Localization::SetLanguage(std::string_view name, std::string_view code) {
    if (!Select(code)) return LogError("There are no texts in {} ({})", name, code);
    Prefs().SetString(LanguageKey, code);
    OnLanguageChanged.Raise();
}

bool Localization::Knows(std::string_view term) const {
    return m_terms.contains(term) || m_folded.contains(ToUpper(term));
}

std::string_view Localization::Translate(std::string_view term) const {
    if (m_language == 0) return term;
    if (const auto exact = m_terms.find(term); exact != m_terms.end()) return exact->second[m_language];
    const auto folded = m_folded.find(ToUpper(term));
    return folded == m_folded.end() ? term : (*folded->second)[m_language];
}

}  // namespace cw
