/*
 * Holds the list of figures that registrations fill before main, and compares two pieces of work
 * by their median times.
 */
#include "figure.h"

#include <algorithm>
#include <chrono>

namespace cw {
namespace {

double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, since nth_element reorders it. The values must not be empty; of an even number the
// upper middle counts, so 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
    const auto middle = values.begin() + values.size() / 2;
    std::ranges::nth_element(values, middle);
    return *middle;
}

}  // namespace

std::vector<Figure>& Figure::All() {
    // Made on first use, because registrations in other files run in no fixed order before main.
    static std::vector<Figure> figures;
    return figures;
}

double MedianRatio(int rounds, const std::function<void()>& ours, const std::function<void()>& yardstick) {
    std::vector<double> ourTimes, yardstickTimes;
    for (int round = 0; round < rounds; ++round) {
        ourTimes.push_back(SecondsOf(ours));
        yardstickTimes.push_back(SecondsOf(yardstick));
    }
    return Median(ourTimes) / Median(yardstickTimes);
}

}  // namespace cw
