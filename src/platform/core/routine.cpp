/*
 * Runs coroutines in steps, from one wait to the next. `Start` registers a routine and advances it
 * at once; when it awaits a `Wait`, `Park` records that wait and the coroutine to resume. `Resume`
 * then looks at the parked routines in each phase and advances those whose wait is over. A stopped
 * routine is only marked at first and leaves the list at the end of a `Resume`.
 */
#include "platform/core/routine.h"

namespace cw {

/// A started routine, with the chain of tasks that it is awaiting.
struct RunningRoutine {
    const Clock& clock;
    Ref<const Tracked> owner;
    std::optional<Routine> outermost;
    std::coroutine_handle<> innermost;
    // Points into a suspended coroutine's frame. Null after a resume means that no new wait was
    // parked, so the outermost routine has ended.
    Wait* wait = nullptr;
    uint64_t parkedInFrame = 0;
    bool executing = false;
    bool stopped = false;

    /// Goes on to the next wait, if the current one is over.
    void Advance() {
        executing = true;
        try {
            if (!wait || wait->IsOver(clock)) {
                wait = nullptr;
                innermost.resume();
                // Rethrows an exception that the promise has kept, so that it gets logged below.
                if (!wait) outermost->await_resume();
            }
        } catch (...) {
            wait = nullptr;
            ReportEscapedException(owner);
        }
        executing = false;
        if (stopped || !wait) Stop();
    }

    void Stop() {
        stopped = true;
        // A coroutine must not be destroyed while it runs; `Advance` calls this again once it has
        // suspended.
        if (executing || !outermost) return;
        // Moved out first, because the destructors of its locals may stop it again.
        const Routine ended = std::move(*outermost);
        outermost.reset();
    }

    bool IsDue(RoutinePhase phase) const {
        // A routine parked in this frame is first asked in the next one, except at the end of the
        // frame.
        return !stopped && wait->Phase() == phase &&
               (phase == RoutinePhase::EndOfFrame || parkedInFrame < clock.Frame());
    }
};

void Wait::Park(RunningRoutine& running, std::coroutine_handle<> waiter) {
    running.wait = this;
    running.innermost = waiter;
    running.parkedInFrame = running.clock.Frame();
}

bool RoutineHandle::IsRunning() const {
    return m_running && !m_running->stopped;
}

void RoutineHandle::Stop() const {
    // The copy keeps the routine alive, since destroying its locals may destroy this very handle.
    if (const std::shared_ptr<RunningRoutine> running = m_running) running->Stop();
}

RoutineHandle::End RoutineHandle::operator co_await() const {
    return End(*this);
}

RoutineScheduler::~RoutineScheduler() {
    for (size_t i = 0; i < m_routines.size(); ++i) m_routines[i]->Stop();
}

RoutineHandle RoutineScheduler::Start(const Tracked& owner, Routine routine) {
    const auto frame = routine.m_frame;
    auto running = std::make_shared<RunningRoutine>(m_clock, &owner, std::move(routine), frame);
    // `Park` finds the routine through this pointer, and awaited tasks copy it from their caller,
    // so it must be set before the first run.
    frame.promise().running = running.get();
    m_routines.push_back(running);
    running->Advance();
    return RoutineHandle(std::move(running));
}

void RoutineScheduler::Resume(RoutinePhase phase) {
    // Running routines may start others, which can move the list's storage, hence indices. The
    // fixed count leaves the newcomers for a later pass.
    for (size_t i = 0, count = m_routines.size(); i < count; ++i) {
        RunningRoutine& running = *m_routines[i];
        if (!running.owner) running.Stop();
        if (running.IsDue(phase)) running.Advance();
    }
    std::erase_if(m_routines, [](const auto& running) { return running->stopped; });
}

void RoutineScheduler::StopAll(const Tracked& owner) {
    for (size_t i = 0; i < m_routines.size(); ++i) {
        if (m_routines[i]->owner == &owner) m_routines[i]->Stop();
    }
}

}  // namespace cw
