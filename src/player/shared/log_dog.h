#pragma once

#include "platform/scene/component.h"

namespace cw {

/// The category logger: silent unless its switch is on.
class LogDog : public Component, private SceneWide<LogDog> {
public:
    enum class LogDogLevel { general, network, grabbable };

    bool EnableLogging = false;

    static void Describe(TypeInfo<LogDog>& type);
    /// Makes a silent one when the scenes have none.
    static Ref<LogDog> Instance();

    void Log(std::string_view message, LogDogLevel level = LogDogLevel::general) const;
    void NetLog(std::string_view message) const { Log(message, LogDogLevel::network); }

private:
    void OnStart() override { Owner().MakePersistent(); }
};

}  // namespace cw
