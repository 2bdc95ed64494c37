// Says how far the pictures in one folder are from those of the same names in another:
// compare-looks BEFORE_FOLDER AFTER_FOLDER [MOST_PERCENT]
//
// For each picture, the mean absolute difference of red, green and blue, as a share of the colour range, and the
// largest of the three. It fails when a picture is missing, differs in size or differs by more than MOST_PERCENT on
// average in any channel (1 when left out).

#include <cstdio>
#include <filesystem>

#include "platform/formats/image.h"

namespace cw {
namespace {

constexpr double DefaultMostPercent = 1;

/// The mean absolute difference of each of red, green and blue, in percent of the range.
Vec3 MeanDifference(const Image& before, const Image& after) {
    std::array<double, 3> sums{};
    for (size_t i = 0; i < before.texels.size(); i += Image::BytesPerTexel) {
        for (size_t channel = 0; channel < sums.size(); ++channel) {
            sums[channel] += std::abs(int(before.texels[i + channel]) - int(after.texels[i + channel]));
        }
    }
    const double texels = std::max<double>(before.texels.size() / Image::BytesPerTexel, 1);
    return Vec3(sums[0], sums[1], sums[2]) * float(100 / (255 * texels));
}

int Compare(const Path& beforeFolder, const Path& afterFolder, double mostPercent) {
    std::vector<Path> names;
    for (const auto& entry : std::filesystem::directory_iterator(beforeFolder)) {
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    int faults = 0;
    double worst = 0;
    for (const Path& name : names) {
        const Result<Image> before = ReadImage(beforeFolder / name), after = ReadImage(afterFolder / name);
        if (!before || !after) {
            fmt::print("{:<40} {}\n", name.string(), before ? after.Message() : before.Message());
            ++faults;
            continue;
        }
        if (before->Size() != after->Size()) {
            fmt::print("{:<40} {} x {} against {} x {}\n", name.string(), before->width, before->height, after->width,
                       after->height);
            ++faults;
            continue;
        }
        const Vec3 difference = MeanDifference(*before, *after);
        const float largest = std::max({difference.r, difference.g, difference.b});
        const bool over = largest > mostPercent;
        faults += over;
        worst = std::max<double>(worst, largest);
        fmt::print("{:<40} {:6.3f} {:6.3f} {:6.3f} %{}\n", name.string(), difference.r, difference.g, difference.b,
                   over ? "  too far" : "");
    }
    fmt::print("{} pictures, the largest mean difference {:.3f} %, {} beyond {} %\n", names.size(), worst, faults,
               mostPercent);
    return faults == 0 && !names.empty() ? 0 : 1;
}

}  // namespace
}  // namespace cw

int main(int argumentCount, char** arguments) {
    if (argumentCount != 3 && argumentCount != 4) {
        return std::fputs("usage: compare-looks BEFORE_FOLDER AFTER_FOLDER [MOST_PERCENT]\n", stderr), 2;
    }
    const double mostPercent = argumentCount == 4 ? std::atof(arguments[3]) : cw::DefaultMostPercent;
    return cw::Compare(arguments[1], arguments[2], mostPercent);
}
