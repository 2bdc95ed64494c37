/*
 * Turns a `Message` into bytes and back with two switches, in `Encode` and `Decode`, that must
 * name the same fields in the same order for each kind. The kind goes first and decides which
 * fields follow. The Put helpers write what they are given, with names cut to their limit, while
 * the Get helpers check limits and throw `MalformedData`, which `Decode` turns into a failed
 * `Result`. Nothing is kept between calls.
 */
#include "platform/rooms/room_wire.h"

namespace cw::rooms {
namespace {

// The order must match the alternatives of `Value`, because `PutValues` casts the variant's index
// straight to a tag: an int32_t has index 1, which is `Int`. A new alternative needs a tag at the
// same place and a case in `GetValues`.
enum class ValueTag : uint8_t { Bool, Int, Float, Text, Bytes };

// Cuts a long name instead of failing, since `GetName` at the other end refuses the whole message
// for one name over 128 bytes. The cut counts bytes, not characters.
void PutName(ByteWriter& out, std::string_view name) {
    out.PutText(name.substr(0, MaxNameBytes));
}

std::string GetName(ByteReader& in) {
    const std::string_view name = in.GetText();
    if (name.size() > MaxNameBytes) throw MalformedData("a name is too long");
    return std::string(name);
}

// A NaN has to be caught here, because every ordering comparison with it is false and it would
// pass the size checks in `GetPose`.
float GetFinite(ByteReader& in) {
    const float value = in.Get<float>();
    if (!std::isfinite(value)) throw MalformedData("a number is not finite");
    return value;
}

void PutPose(ByteWriter& out, const ObjectInfo& object) {
    for (int axis = 0; axis < 3; ++axis) out.Put(object.position[axis]);
    for (const float part : {object.rotation.x, object.rotation.y, object.rotation.z, object.rotation.w}) out.Put(part);
}

void GetPose(ByteReader& in, ObjectInfo& object) {
    for (int axis = 0; axis < 3; ++axis) object.position[axis] = GetFinite(in);
    object.rotation.x = GetFinite(in);
    object.rotation.y = GetFinite(in);
    object.rotation.z = GetFinite(in);
    object.rotation.w = GetFinite(in);
    // Brought near one first, so that squaring the parts of a vast rotation cannot overflow.
    const Quat& q = object.rotation;
    // With a part of 1e30, squaring would overflow a float; divided by itself it is 1, and the
    // other parts are then between -1 and 1.
    const float largest = std::max({std::abs(q.x), std::abs(q.y), std::abs(q.z), std::abs(q.w)});
    // Four parts make a length of at most twice the largest one, so a largest part under 0.0005
    // already means a length under 0.001. This also keeps the division below away from zero.
    if (largest < 1e-3f / 2) throw MalformedData("a rotation is empty");
    object.rotation /= largest;
    const float length = glm::length(object.rotation);
    // `length` was measured after the division, so `largest * length` is the length that arrived.
    // A lone part of 0.0006 passes the first test but gives 0.0006 here and is refused; four parts
    // of 0.0006 give 0.0006 * 2 = 0.0012 and become 0.5 each.
    if (largest * length < 1e-3f) throw MalformedData("a rotation is empty");
    object.rotation /= length;
}

void PutPlayers(ByteWriter& out, const std::vector<PlayerInfo>& players) {
    out.Put(uint8_t(players.size()));
    for (const PlayerInfo& player : players) {
        out.Put(player.actor);
        PutName(out, player.userId);
        PutName(out, player.name);
    }
}

std::vector<PlayerInfo> GetPlayers(ByteReader& in) {
    const int count = in.Get<uint8_t>();
    // Checked before the vector is made, so that a bad count cannot make room for more than 16
    // players.
    if (count > MaxPlayersPerRoom) throw MalformedData("a room is fuller than any can be");
    std::vector<PlayerInfo> players(count);
    for (PlayerInfo& player : players) {
        player.actor = in.Get<int32_t>();
        player.userId = GetName(in);
        player.name = GetName(in);
    }
    return players;
}

void PutValues(ByteWriter& out, const Values& values) {
    out.Put(uint8_t(values.size()));
    for (const Value& value : values) {
        // The index of the alternative held is the tag; see `ValueTag`.
        out.Put(ValueTag(value.index()));
        std::visit(
            [&out]<class T>(const T& item) {
                if constexpr (std::is_same_v<T, std::string>) {
                    out.PutText(item);
                } else if constexpr (std::is_same_v<T, Bytes>) {
                    out.PutCounted(item);
                } else {
                    out.Put(item);
                }
            },
            value);
    }
}

Values GetValues(ByteReader& in) {
    const size_t count = in.Get<uint8_t>();
    if (count > MaxValues) throw MalformedData("a call has too many values");
    Values values;
    for (size_t index = 0; index < count; ++index) {
        // The tag comes from outside and may hold a number that no enumerator has, such as 9,
        // which ends in the default case.
        switch (in.Get<ValueTag>()) {
            case ValueTag::Bool: values.emplace_back(in.Get<bool>()); break;
            case ValueTag::Int: values.emplace_back(in.Get<int32_t>()); break;
            case ValueTag::Float: values.emplace_back(GetFinite(in)); break;
            // Text and bytes are read as views, so they are copied here to let the values outlive
            // the buffer they came from.
            case ValueTag::Text: values.emplace_back(std::string(in.GetText())); break;
            case ValueTag::Bytes: {
                const ByteView bytes = in.GetCounted();
                values.emplace_back(Bytes(bytes.begin(), bytes.end()));
                break;
            }
            default: throw MalformedData("a value is of no known type");
        }
    }
    return values;
}

void PutCall(ByteWriter& out, const CallInfo& call) {
    out.Put(call.viewId);
    out.Put(call.sender);
    out.Put(call.target);
    out.Put(call.player);
    PutName(out, call.method);
    PutValues(out, call.values);
}

CallInfo GetCall(ByteReader& in) {
    CallInfo call;
    call.viewId = in.Get<int32_t>();
    call.sender = in.Get<int32_t>();
    call.target = in.Get<Target>();
    // Relies on `Player` being the last enumerator; a target added after it would be refused until
    // this test names the new one.
    if (call.target > Target::Player) throw MalformedData("a call goes to nobody known");
    call.player = in.Get<int32_t>();
    call.method = GetName(in);
    call.values = GetValues(in);
    return call;
}

// Compares the size with the limit before copying, so an oversized block is refused without being
// duplicated. The caller picks the limit by kind.
Bytes GetData(ByteReader& in, size_t limit) {
    const ByteView data = in.GetCounted();
    if (data.size() > limit) throw MalformedData("a message carries too much");
    return Bytes(data.begin(), data.end());
}

}  // namespace

// `Decode` also uses this to tell voice from state when it picks a size limit. A kind that is not
// listed here travels on the reliable channel.
Channel ChannelOf(Kind kind) {
    switch (kind) {
        case Kind::State:
        case Kind::StateArrived: return States;
        case Kind::Speak:
        case Kind::Spoken: return Voice;
        default: return Reliable;
    }
}

Bytes Encode(const Message& message) {
    ByteWriter out;
    Encode(message, out);
    return out.Take();
}

// Fields that a kind does not use are left out without notice, so a value set in the wrong field
// is simply lost. A Join, for example, is the kind 2, the room's name and the player cap.
void Encode(const Message& message, ByteWriter& out) {
    out.Put(message.kind);
    switch (message.kind) {
        case Kind::Hello:
            PutName(out, message.text);
            PutName(out, message.text2);
            break;
        case Kind::Join:
            PutName(out, message.text);
            out.Put(message.number);
            break;
        case Kind::Leave:
        case Kind::DestroyMine: break;
        case Kind::SetMaster:
        case Kind::Welcome:
        case Kind::Left:
        case Kind::MasterChanged: out.Put(message.actor); break;
        // Both directions share one layout, so the view id and owner are written for `Create` too,
        // although the server assigns them.
        case Kind::Create:
        case Kind::Created:
            out.Put(message.object.viewId);
            out.Put(message.object.owner);
            PutName(out, message.object.templateName);
            PutPose(out, message.object);
            break;
        case Kind::Call:
        case Kind::CallArrived: PutCall(out, message.call); break;
        // Speech has no use for the view id, yet `number` is written for it as well, because
        // `Decode` reads all four kinds in the same way.
        case Kind::State:
        case Kind::StateArrived:
        case Kind::Spoken:
        case Kind::Speak:
            out.Put(message.number);
            out.Put(message.actor);
            out.PutCounted(message.data);
            break;
        case Kind::Joined:
            PutName(out, message.text);
            out.Put(message.actor);
            out.Put(message.number);
            PutPlayers(out, message.players);
            break;
        case Kind::JoinFailed: PutName(out, message.text); break;
        case Kind::Entered: PutPlayers(out, message.players); break;
        case Kind::Destroyed: out.Put(message.number); break;
    }
}

// The try block spans the whole function, so a `MalformedData` from any helper, however deep, ends
// as a failure and no half-read message gets out.
Result<Message> Decode(ByteView bytes) try {
    if (bytes.size() > MaxMessageBytes) return Failure("a message of {} bytes is too large", bytes.size());
    ByteReader in(bytes);
    Message message;
    // Not checked until the switch: a kind of 40, in the gap between the players' kinds and the
    // server's, falls to the default case.
    message.kind = in.Get<Kind>();
    switch (message.kind) {
        case Kind::Hello:
            message.text = GetName(in);
            message.text2 = GetName(in);
            break;
        case Kind::Join:
            message.text = GetName(in);
            message.number = in.Get<int32_t>();
            break;
        case Kind::Leave:
        case Kind::DestroyMine: break;
        case Kind::SetMaster:
        case Kind::Welcome:
        case Kind::Left:
        case Kind::MasterChanged: message.actor = in.Get<int32_t>(); break;
        case Kind::Create:
        case Kind::Created:
            message.object.viewId = in.Get<int32_t>();
            message.object.owner = in.Get<int32_t>();
            message.object.templateName = GetName(in);
            GetPose(in, message.object);
            break;
        case Kind::Call:
        case Kind::CallArrived: message.call = GetCall(in); break;
        case Kind::State:
        case Kind::StateArrived:
        case Kind::Speak:
        case Kind::Spoken: {
            message.number = in.Get<int32_t>();
            message.actor = in.Get<int32_t>();
            // A block of 1200 bytes is thus accepted as a voice frame, whose limit is 1276, but
            // refused as a state, whose limit is 1024.
            const bool voice = ChannelOf(message.kind) == Voice;
            message.data = GetData(in, voice ? MaxVoiceBytes : MaxStateBytes);
            break;
        }
        case Kind::Joined:
            message.text = GetName(in);
            message.actor = in.Get<int32_t>();
            message.number = in.Get<int32_t>();
            message.players = GetPlayers(in);
            break;
        case Kind::JoinFailed: message.text = GetName(in); break;
        case Kind::Entered: message.players = GetPlayers(in); break;
        case Kind::Destroyed: message.number = in.Get<int32_t>(); break;
        default: return Failure("a message of kind {} is unknown", int(message.kind));
    }
    // Every byte must be accounted for: a `Leave` is its kind and nothing more. This also exposes
    // a sender whose layout has more fields than this one, which would otherwise lose them
    // silently.
    if (!in.Rest().empty()) return Failure("a message goes on past its end");
    return message;
} catch (const MalformedData& error) {
    return Failure("a message is broken: {}", error.what());
}

}  // namespace cw::rooms
