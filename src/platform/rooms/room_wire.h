#pragma once

// What the game and the companion server say to each other about rooms, over ENet. Both ends check every message
// against the limits below before they act on it. Safe on any thread.

#include <variant>

#include "platform/core/math.h"
#include "platform/core/result.h"
#include "platform/formats/byte_stream.h"

namespace cw::rooms {

/// Calls and the room's own news come in order and are never lost; poses and voice are always the latest and never
/// wait for a call that was lost on its way.
enum Channel : uint8_t { Reliable, States, Voice, ChannelCount };

inline constexpr size_t MaxMessageBytes = 64 * 1024;
inline constexpr size_t MaxNameBytes = 128;    ///< A room, a template, a method, a user id or name.
inline constexpr size_t MaxValues = 32;        ///< In one call.
inline constexpr size_t MaxStateBytes = 1024;  ///< One object's state.
inline constexpr size_t MaxVoiceBytes = 1276;  ///< The largest frame that the voice codec makes.
inline constexpr int MaxPlayersPerRoom = 16;
inline constexpr int ViewIdsPerPlayer = 1000;  ///< A player's views are numbered from its actor number times this.

enum class Kind : uint8_t {
    // From a player.
    Hello = 1,  ///< text: user id; text2: display name.
    Join,       ///< text: room; number: player cap.
    Leave,
    SetMaster,    ///< actor: the new master.
    Create,       ///< object: what to make; its view id and owner are the server's to give.
    DestroyMine,  ///< Every object that the player made.
    Call,
    State,  ///< number: view id; data.
    Speak,  ///< data: one voice frame.

    // From the server.
    Welcome = 64,   ///< actor: the player's own number.
    Joined,         ///< text: room; actor: master; number: the player's own actor; players, in joining order.
    JoinFailed,     ///< text: why.
    Entered,        ///< players: the one who came.
    Left,           ///< actor.
    MasterChanged,  ///< actor.
    Created,        ///< object.
    Destroyed,      ///< number: view id.
    CallArrived,    ///< call, with its sender.
    StateArrived,   ///< number: view id; actor: sender; data.
    Spoken,         ///< actor: the speaker; data.
};

/// Who a call goes to. The kept ones are also given, in order, to everyone who joins later.
enum class Target : uint8_t { All, Others, MasterClient, AllBuffered, OthersBuffered, Player };

using Value = std::variant<bool, int32_t, float, std::string, Bytes>;
using Values = std::vector<Value>;

struct PlayerInfo {
    int32_t actor = 0;
    std::string userId;
    std::string name;
};

struct ObjectInfo {
    int32_t viewId = 0;
    int32_t owner = 0;
    std::string templateName;
    Vec3 position;
    Quat rotation{1, 0, 0, 0};
};

struct CallInfo {
    int32_t viewId = 0;
    int32_t sender = 0;  ///< Set by the server alone.
    Target target = Target::All;
    int32_t player = 0;  ///< For `Target::Player`.
    std::string method;
    Values values;
};

struct Message {
    Kind kind = Kind::Hello;
    int32_t actor = 0;
    int32_t number = 0;
    std::string text, text2;
    std::vector<PlayerInfo> players;
    ObjectInfo object;
    CallInfo call;
    Bytes data;
};

Bytes Encode(const Message& message);
/// Adds the message to what `out` holds, for a sender that keeps one buffer.
void Encode(const Message& message, ByteWriter& out);
/// Fails for anything that breaks a limit above, holds a number that is not finite, or does not end where it should.
Result<Message> Decode(ByteView bytes);
/// The channel that a message of this kind travels on.
Channel ChannelOf(Kind kind);

}  // namespace cw::rooms
