/*
 * Prints messages through LogInfo with a colour and label for their category, as long as
 * EnableLogging is on.
 */
#include "player/shared/log_dog.h"

#include "platform/scene/type_info.h"

namespace cw {

void LogDog::Describe(TypeInfo<LogDog>& type) {
    type.Field("EnableLogging", &LogDog::EnableLogging);
}

Ref<LogDog> LogDog::Instance() {
    // A logger made here keeps EnableLogging at false, so its messages are dropped until something
    // sets the switch.
    if (const Ref<LogDog> existing = SceneWide::Instance()) return existing;
    return World::Current().CreateObject("LogDog").Add<LogDog>();
}

void LogDog::Log(std::string_view message, LogDogLevel level) const {
    if (!EnableLogging) return;
    switch (level) {
        case LogDogLevel::general: return LogInfo("<color=blue>GENERAL: {}</color>", message);
        case LogDogLevel::network: return LogInfo("<color=green>NETWORK: {}</color>", message);
        case LogDogLevel::grabbable: return LogInfo("<color=purple>GRABBABLE: {}</color>", message);
    }
    // The three named levels return from the switch, so only a value outside the enum gets here,
    // and no message prints twice.
    LogInfo("{}", message);
}

REGISTER_COMPONENT(LogDog);

}  // namespace cw
