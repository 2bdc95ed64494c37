#pragma once

#include <chrono>
#include <future>
#include <vector>

#include "platform/core/routine.h"

namespace cw {

/// Work on a thread of its own. Awaiting it gives its result or its exception; dropping it lets it finish unheard.
template <class T>
class [[nodiscard]] Job final : public Wait {
public:
    explicit Job(std::future<T> result) : m_result(std::move(result)) {}

    /// A stepped run waits for the thread here, so that the job ends in the same frame every time.
    bool IsOver(const Clock& clock) override {
        if (clock.IsStepped()) m_result.wait();
        return m_result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    /// Blocks until the job has ended. Once only.
    T Take() { return m_result.get(); }
    T await_resume() { return Take(); }

private:
    std::future<T> m_result;
};

/// Starts jobs, and on destruction waits for those that are still running. Main thread only.
class Workers {
public:
    /// Calls `work(arguments...)` on a new thread. The job owns its arguments and may touch nothing else, so that
    /// nothing dangles when whoever started it is gone.
    template <class Work, class... Arguments>
    auto Start(Work work, Arguments... arguments) {
        static_assert(std::is_empty_v<Work> || std::is_pointer_v<Work>, "Pass arguments instead of capturing.");
        using T = std::invoke_result_t<Work, Arguments...>;
        std::packaged_task<T(Arguments...)> task(work);
        Job<T> job(task.get_future());
        std::erase_if(m_threads, [](const std::future<void>& thread) {
            return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        m_threads.push_back(std::async(
            std::launch::async,
            [](std::packaged_task<T(Arguments...)> owned, Arguments... values) { owned(std::move(values)...); },
            std::move(task), std::move(arguments)...));
        return job;
    }

private:
    std::vector<std::future<void>> m_threads;
};

}  // namespace cw
