#pragma once

// Work that spans frames is written as a coroutine that returns `Routine`, or `Task<T>` when it has a result:
//
//     Routine Blink(float seconds) { Hide(); co_await Seconds(seconds); Show(); }
//
// It does nothing until a component runs it or another routine awaits it. Take arguments by value, and do not make a
// lambda with captures a coroutine: both would be gone by the time it resumes.
//
// GCC 12 destroys some temporaries of a `co_await` expression twice: braced aggregates, lambdas that capture by value,
// and the arms of `?:`. Give those a name on a line of their own first.

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/ref.h"

namespace cw {

struct RunningRoutine;

/// The point in the frame at which a wait is looked at.
enum class RoutinePhase { AfterUpdate, EndOfFrame };

/// The base of everything that a routine can wait for. It is asked once a frame, from the next frame on.
class Wait {
public:
    bool await_ready() { return false; }
    void await_resume() {}

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) {
        Park(*waiter.promise().running, waiter);
    }

    virtual bool IsOver(const Clock& clock) = 0;
    virtual RoutinePhase Phase() const { return RoutinePhase::AfterUpdate; }

protected:
    ~Wait() = default;

private:
    void Park(RunningRoutine& running, std::coroutine_handle<> waiter);
};

class NextFrame final : public Wait {
    bool IsOver(const Clock&) override { return true; }
};

/// Resumes after this frame is rendered; when awaited there, after the next one.
class EndOfFrame final : public Wait {
    bool IsOver(const Clock&) override { return true; }
    RoutinePhase Phase() const override { return RoutinePhase::EndOfFrame; }
};

/// Game time. A wait of 0 still takes a frame.
class Seconds final : public Wait {
public:
    explicit Seconds(float seconds) : m_left(seconds) {}

private:
    bool IsOver(const Clock& clock) override { return (m_left -= clock.Delta()) <= 1e-5; }

    double m_left;
};

/// Goes on at once when the condition holds already.
template <class Condition>
class Until final : public Wait {
    static_assert(std::is_trivially_destructible_v<Condition>, "Capture with [&]: the routine outlives its wait.");

public:
    explicit Until(Condition condition) : m_condition(condition) {}
    bool await_ready() { return static_cast<bool>(m_condition()); }

private:
    bool IsOver(const Clock&) override { return await_ready(); }

    Condition m_condition;
};

namespace detail {

struct PromiseBase {
    struct ReturnToCaller : std::suspend_always {
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> ended) noexcept {
            return ended.promise().caller;
        }
    };

    std::suspend_always initial_suspend() { return {}; }
    ReturnToCaller final_suspend() noexcept { return {}; }
    void unhandled_exception() { exception = std::current_exception(); }

    RunningRoutine* running = nullptr;
    std::coroutine_handle<> caller = std::noop_coroutine();
    std::exception_ptr exception;
};

template <class T>
struct PromiseOf : PromiseBase {
    void return_value(T value) { result.emplace(std::move(value)); }
    std::optional<T> result;
};

template <>
struct PromiseOf<void> : PromiseBase {
    void return_void() {}
};

}  // namespace detail

/// A coroutine that has not been started. Awaiting it runs it as a part of the awaiting routine, with that one's
/// lifetime, and gives its result or its exception.
template <class T>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::PromiseOf<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };

    Task(Task&& other) noexcept : m_frame(std::exchange(other.m_frame, {})) {}
    ~Task() {
        if (m_frame) m_frame.destroy();
    }

    bool await_ready() const { return false; }

    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) {
        m_frame.promise().running = caller.promise().running;
        m_frame.promise().caller = caller;
        return m_frame;
    }

    T await_resume() {
        if (m_frame.promise().exception) std::rethrow_exception(m_frame.promise().exception);
        if constexpr (!std::is_void_v<T>) return std::move(*m_frame.promise().result);
    }

private:
    friend class RoutineScheduler;
    friend struct RunningRoutine;

    explicit Task(std::coroutine_handle<promise_type> frame) : m_frame(frame) {}

    std::coroutine_handle<promise_type> m_frame;
};

using Routine = Task<void>;

/// Watches a routine that was started. Dropping it leaves the routine running. Awaiting it waits for the routine's end,
/// however that comes.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    /// A routine that stops itself runs on to its next wait.
    void Stop() const;

    class End;
    End operator co_await() const;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::shared_ptr<RunningRoutine> running) : m_running(std::move(running)) {}

    std::shared_ptr<RunningRoutine> m_running;
};

class RoutineHandle::End final : public Wait {
public:
    explicit End(RoutineHandle routine) : m_routine(std::move(routine)) {}
    bool await_ready() { return !m_routine.IsRunning(); }

private:
    bool IsOver(const Clock&) override { return await_ready(); }

    RoutineHandle m_routine;
};

/// Resumes routines, oldest first. Main thread only.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : m_clock(clock) {}
    ~RoutineScheduler();

    /// Runs `routine` up to its first wait. It is never resumed once `owner` is gone.
    RoutineHandle Start(const Tracked& owner, Routine routine);
    void Resume(RoutinePhase phase);
    void StopAll(const Tracked& owner);

private:
    const Clock& m_clock;
    std::vector<std::shared_ptr<RunningRoutine>> m_routines;
};

}  // namespace cw
