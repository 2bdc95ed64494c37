// Talking in a room.

#include "app/script/script.h"
#include "platform/rooms/voice_chat.h"

namespace cw {
namespace {

/// `microphone tone HERTZ` sings into the microphone until `microphone off`.
Routine Microphone(Script&, Words& words) {
    VoiceChat::ScriptedToneHz = words.Take("tone") ? words.Next<float>() : (words.Take("off"), 0.0f);
    co_await NextFrame();
}

const Script::Vocabulary vocabulary{{{"microphone", Microphone}}, {}};

}  // namespace
}  // namespace cw
