#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace cw {

/// One number that the game is held to. A file adds one by defining a `Figure::Registration`.
struct Figure {
    std::string_view key;
    double atMost;
    std::string_view meaning;
    /// Runs in a process of its own, so that it starts from a fresh game. Throws when it cannot measure.
    double (*measure)();

    struct Registration {
        explicit Registration(const Figure& figure) { All().push_back(figure); }
    };

    static std::vector<Figure>& All();
};

/// The median time of `ours` over that of `yardstick`. They take turns, so that a busy machine slows both alike.
double MedianRatio(int rounds, const std::function<void()>& ours, const std::function<void()>& yardstick);

}  // namespace cw
