#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ref.h"

namespace cw {

/// Names one listener of one event; never 0.
using ListenerId = unsigned;

/// Calls its listeners in the order they were added. A listener dies with its owner. While the event is being raised,
/// listeners may come and go (newcomers wait for the next time), and the event itself may be destroyed.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    /// `listener` is a member function of `owner` or any callable; it takes the event's arguments or none.
    template <class Owner, class Listener>
    ListenerId Add(Owner* owner, Listener listener) {
        if constexpr (std::is_member_function_pointer_v<Listener>) {
            return Add(owner, std::bind_front(listener, owner));
        } else if constexpr (std::is_invocable_v<Listener&, Args...>) {
            return Insert(owner, std::move(listener));
        } else {
            return Insert(owner, [listener = std::move(listener)](Args...) mutable { listener(); });
        }
    }

    /// Removes every listener that `owner` added.
    void Remove(const Tracked* owner) {
        RemoveIf([&](const Slot& slot) { return slot.owner == owner; });
    }

    void Remove(ListenerId id) {
        RemoveIf([&](const Slot& slot) { return slot.id == id; });
    }

    void Raise(Args... args) const {
        const std::shared_ptr<State> state = m_state;
        if (!state) return;
        ++state->raising;
        for (size_t i = 0, count = state->slots.size(); i < count; ++i) {
            Slot& slot = *state->slots[i];
            if (!slot.owner) continue;
            try {
                slot.call(args...);
            } catch (...) {
                ReportEscapedException(slot.owner);
            }
        }
        --state->raising;
    }

private:
    struct Slot {
        ListenerId id;
        Ref<const Tracked> owner;
        std::function<void(Args...)> call;
    };

    struct State {
        std::vector<std::unique_ptr<Slot>> slots;
        ListenerId lastId = 0;
        int raising = 0;
    };

    ListenerId Insert(const Tracked* owner, std::function<void(Args...)> call) {
        if (!m_state) m_state = std::make_shared<State>();
        if (!m_state->raising) std::erase_if(m_state->slots, [](const auto& slot) { return !slot->owner; });
        m_state->slots.push_back(std::make_unique<Slot>(Slot{++m_state->lastId, owner, std::move(call)}));
        return m_state->lastId;
    }

    // The slot stays until the next insertion, because its listener may be the one that is running.
    template <class Predicate>
    void RemoveIf(Predicate matches) {
        if (!m_state) return;
        for (const auto& slot : m_state->slots) {
            if (matches(*slot)) slot->owner = nullptr;
        }
    }

    std::shared_ptr<State> m_state;
};

}  // namespace cw
