#include "online/backend/obfusticator.h"

#include <charconv>

#include "platform/scene/settings.h"

namespace cw {

Obfusticator::Obfusticator() {
    const Settings& settings = Service<Settings>();
    junkTrunk = settings.Get("ScramblerAlphabet");
    const size_t endOffset = std::stoul(settings.Get("ScramblerEndOffset"));
    if (endOffset >= junkTrunk.size()) throw std::runtime_error("ScramblerEndOffset leaves no alphabet");
    junkTrunk.resize(junkTrunk.size() - endOffset);

    fqdn = obfusticate(settings.Get("BackendHost"));
    basePath = obfusticate(settings.Get("BackendBasePath"));
    constexpr std::string_view Names[] = {"Get",           "Set",         "Replace", "Ping",
                                          "RequestAccess", "CheckAccess", "Upload",  "Delete"};
    for (size_t i = 0; i < stuff.size(); ++i)
        stuff[i] = obfusticate(settings.Get(fmt::format("Backend{}Path", Names[i])));
}

std::string Obfusticator::fullPath(Commands cmd) {
    const Obfusticator& self = Service<Obfusticator>();
    return self.unfusticate(self.fqdn) + self.unfusticate(self.basePath) +
           self.unfusticate(self.stuff[static_cast<size_t>(cmd)]);
}

std::string Obfusticator::obfusticate(std::string_view plain) const {
    size_t position = Chance().Range(0, static_cast<int>(junkTrunk.size()) - 1);
    std::string scrambled;
    for (const char character : plain) {
        if (junkTrunk.find(character) == std::string::npos) return fmt::format("ILLEAGAL CHARACTER {} !!!", character);
        while (junkTrunk[++position % junkTrunk.size()] != character) {
        }
        scrambled += fmt::format("{:04X}", position);
    }
    return scrambled;
}

std::string Obfusticator::unfusticate(std::string_view scrambled) const {
    if (scrambled.size() % chunky != 0) return {};
    std::string plain;
    for (const char* group = scrambled.begin(); group != scrambled.end(); group += chunky) {
        size_t position = 0;
        if (std::from_chars(group, group + chunky, position, 16).ptr != group + chunky) return {};
        plain += junkTrunk[position % junkTrunk.size()];
    }
    return plain;
}

}  // namespace cw
