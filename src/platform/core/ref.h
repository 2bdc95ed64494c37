#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace cw {

/// Something that a `Ref` can point at, and that can own listeners and routines. Main thread only.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { Expire(); }

    bool IsAlive() const { return *m_alive; }

    /// How the log names it.
    virtual std::string DebugName() const;

protected:
    /// Empties every `Ref` to it, ahead of the destructor.
    void Expire() { *m_alive = false; }

private:
    template <class>
    friend class Ref;

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// A type's name as the source spells it, without its namespace.
std::string TypeName(const std::type_info& type);

[[noreturn]] void ThrowEmptyRef(const std::type_info& refType);

/// Points at a `Tracked` without owning it, and reads as empty once that is destroyed. Using an empty one throws,
/// which costs the current callback and not the player's piece. `T` may be incomplete where the `Ref` is declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target), m_alive(target ? target->Tracked::m_alive : nullptr) {}
    Ref(T& target) : Ref(&target) {}

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return m_alive && *m_alive ? m_target : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return &**this; }

    T& operator*() const {
        if (!Get()) ThrowEmptyRef(typeid(Ref));
        return *m_target;
    }

private:
    T* m_target = nullptr;
    std::shared_ptr<const bool> m_alive;
};

/// Logs the exception being handled as a fault of `culprit`, which may be null.
void ReportEscapedException(const Tracked* culprit);

/// Calls `callback`; an exception that escapes it is logged and goes no further.
template <class Callback>
void CallGuarded(const Tracked* culprit, Callback&& callback) {
    try {
        callback();
    } catch (...) {
        ReportEscapedException(culprit);
    }
}

}  // namespace cw
