// Measures the real game against its budgets: chromwall-bench [--json] [KEY...]

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "figure.h"

namespace cw {
namespace {

[[noreturn]] void MeasureAndExit(const Figure& figure, int resultPipe) try {
    const double value = figure.measure();
    _exit(write(resultPipe, &value, sizeof value) == sizeof value ? EXIT_SUCCESS : EXIT_FAILURE);
} catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", figure.key, error.what());
    _exit(EXIT_FAILURE);
}

std::optional<double> MeasureApart(const Figure& figure) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    const pid_t child = fork();
    if (child == 0) MeasureAndExit(figure, ends[1]);
    close(ends[1]);
    double value = 0;
    const bool delivered = read(ends[0], &value, sizeof value) == sizeof value;
    close(ends[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return delivered ? std::optional(value) : std::nullopt;
}

/// Tells whether every figure could be measured. One that misses its budget is shown as that, and is no failure.
bool Report(const std::vector<Figure>& figures, bool json) {
    bool complete = true;
    std::vector<std::string> members;
    if (!json) fmt::print("{:<30}{:>10}{:>10}\n", "", "measured", "at most");
    for (const Figure& figure : figures) {
        const std::optional<double> value = MeasureApart(figure);
        complete &= value.has_value();
        const std::string text = value ? fmt::format("{:.6g}", *value) : "null";
        members.push_back(fmt::format("\"{}\": {}", figure.key, text));
        const char* verdict = !value ? "FAILED" : *value <= figure.atMost ? "ok" : "MISSED";
        if (!json)
            fmt::print("{:<30}{:>10}{:>10}  {:<8}{}\n", figure.key, text, figure.atMost, verdict, figure.meaning);
    }
    if (json) fmt::print("{{{}}}\n", fmt::join(members, ", "));
    return complete;
}

}  // namespace
}  // namespace cw

int main(int argc, char** argv) {
    using cw::Figure;
    // The game plays its sound into memory here, and no microphone is wanted: spare OpenAL its search of the cards.
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::vector<std::string_view> keys(argv + 1, argv + argc);
    const bool json = std::erase(keys, "--json") > 0;
    std::vector<Figure> chosen = keys.empty() ? Figure::All() : std::vector<Figure>();
    for (const std::string_view key : keys) {
        const auto figure = std::ranges::find(Figure::All(), key, &Figure::key);
        if (figure == Figure::All().end()) return std::fputs("usage: chromwall-bench [--json] [KEY...]\n", stderr), 2;
        chosen.push_back(*figure);
    }
    return cw::Report(chosen, json) ? EXIT_SUCCESS : EXIT_FAILURE;
}
