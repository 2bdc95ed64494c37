#pragma once

#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace cw {

/// Why something failed, in words fit for the log or the player.
struct Error {
    std::string message;
};

template <class... Args>
Error Failure(fmt::format_string<Args...> format, Args&&... args) {
    return {fmt::format(format, std::forward<Args>(args)...)};
}

/// Success, or the reason for failure. `return {};` succeeds; `return Failure("...")` fails.
template <class T>
class Result;

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)) {}

    explicit operator bool() const { return !m_error; }
    const Error& GetError() const { return m_error.value(); }
    const std::string& Message() const { return GetError().message; }

    /// For callers that have nothing better to do with a failure than to give up.
    void OrThrow() const {
        if (m_error) throw std::runtime_error(m_error->message);
    }

private:
    std::optional<Error> m_error;
};

/// A value, or the reason why there is none. Reading the value of a failure throws that reason.
template <class T>
class [[nodiscard]] Result : public Result<void> {
public:
    Result(Error error) : Result<void>(std::move(error)) {}

    template <class U = T, class = std::enable_if_t<std::is_convertible_v<U&&, T> &&
                                                    !std::is_base_of_v<Result<void>, std::decay_t<U>>>>
    Result(U&& value) : m_value(std::forward<U>(value)) {}

    T& operator*() & { return OrThrow(), *m_value; }
    const T& operator*() const& { return OrThrow(), *m_value; }
    T operator*() && { return OrThrow(), std::move(*m_value); }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }

private:
    std::optional<T> m_value;
};

}  // namespace cw
