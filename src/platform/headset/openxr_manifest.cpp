// Where the loader looks for the runtime that the system names.

#include <cstdlib>
#include <filesystem>
#include <ranges>

#include "platform/headset/openxr_device.h"

#if defined(__x86_64__)
#define CW_XR_ARCHITECTURE "x86_64"
#elif defined(__aarch64__)
#define CW_XR_ARCHITECTURE "aarch64"
#else
#define CW_XR_ARCHITECTURE "unknown"
#endif

namespace cw {

// Asked before the loader is, because the loader fills the terminal with its own complaints when there is none.
bool IsHeadsetRuntimeNamed() {
    const auto variable = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    if (!variable("XR_RUNTIME_JSON").empty()) return true;
    std::vector<std::filesystem::path> folders;
    const std::string home = variable("HOME"), configHome = variable("XDG_CONFIG_HOME");
    if (!configHome.empty()) {
        folders.emplace_back(configHome);
    } else if (!home.empty()) {
        folders.push_back(std::filesystem::path(home) / ".config");
    }
    std::string configDirs = variable("XDG_CONFIG_DIRS");
    if (configDirs.empty()) configDirs = "/etc/xdg";
    for (const auto folder : std::views::split(configDirs, ':'))
        folders.emplace_back(std::string(folder.begin(), folder.end()));
    folders.emplace_back("/etc");
    const auto named = [](const std::filesystem::path& folder) {
        std::error_code ignored;
        return std::filesystem::exists(folder / "openxr/1/active_runtime.json", ignored) ||
               std::filesystem::exists(folder / "openxr/1/active_runtime." CW_XR_ARCHITECTURE ".json", ignored);
    };
    return std::ranges::any_of(folders, named);
}

}  // namespace cw
