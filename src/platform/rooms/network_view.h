#pragma once

#include "platform/rooms/room_wire.h"
#include "platform/scene/component.h"

namespace cw {

/// The values of an object's state, written by its owner and read by everyone else in the same order.
class StateWriter {
public:
    void Put(float value) { m_out.Put(value); }
    void Put(Vec3 value) {
        for (int axis = 0; axis < 3; ++axis) Put(value[axis]);
    }
    void Put(Quat value) {
        for (const float part : {value.x, value.y, value.z, value.w}) Put(part);
    }
    void PutInt(int32_t value) { m_out.Put(value); }
    void PutBool(bool value) { m_out.Put(uint8_t(value)); }
    void PutText(std::string_view text) { m_out.PutText(text); }
    Bytes Take() { return m_out.Take(); }
    ByteView View() const { return m_out.View(); }
    /// Keeps the memory.
    void Clear() { m_out.Clear(); }

private:
    ByteWriter m_out;
};

/// Throws `MalformedData` for a state that ends early or holds a number that is not finite.
class StateReader {
public:
    explicit StateReader(ByteView bytes) : m_in(bytes) {}

    float GetFloat();
    Vec3 GetVec3();
    /// Of length 1.
    Quat GetQuat();
    int32_t GetInt() { return m_in.Get<int32_t>(); }
    bool GetBool() { return m_in.Get<bool>(); }
    std::string GetText() { return std::string(m_in.GetText()); }
    bool AtEnd() const { return m_in.Rest().empty(); }

private:
    ByteReader m_in;
};

struct RemoteCall {
    std::string method;
    int32_t sender = 0;  ///< As the server names it.
    rooms::Values values;
};

/// A component of a networked object that is told of the calls and the states that arrive for the object.
class NetworkBehaviour : public Component {
public:
    /// Only ever called on the owner's copy, at the room's send rate.
    virtual void OnWriteState(StateWriter&) {}
    /// On every other copy, for each state that arrives.
    virtual void OnReadState(StateReader&) {}
    virtual void OnRemoteCall(const RemoteCall&) {}
};

/// Makes an object one that every player in a room has a copy of. The room service sets it up before the object wakes.
class NetworkView : public Component {
public:
    static void Describe(TypeInfo<NetworkView>& type);

    int32_t ViewID() const { return m_viewId; }
    /// The owner's number in the room.
    int32_t OwnerActor() const { return m_owner; }
    bool IsMine() const { return m_isMine; }

    /// To the players that `target` names; `player` for `Target::Player`.
    void Call(std::string_view method, rooms::Target target, rooms::Values values, int32_t player = 0) const;

private:
    friend class RoomService;

    int32_t m_viewId = 0;
    int32_t m_owner = 0;
    bool m_isMine = false;
};

}  // namespace cw
