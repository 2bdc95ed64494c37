// Turns every entry of assets/sounds/*.yaml into sounds/NAME.wav.

#include "platform/core/asset_files.h"
#include "recipe.h"

// The try covers the whole body, so a wrong argument count, a bad recipe or a failed write ends as
// one line on stderr and exit code 1. Sounds written before the failure stay.
int main(int argc, char** argv) try {
    using namespace cw;
    if (argc != 3) throw std::runtime_error("usage: generate-sounds ASSETS_FOLDER OUTPUT_FOLDER");
    const AssetFiles assets({argv[1]});
    for (const std::string& book : assets.List("sounds", ".yaml")) {
        const DataNode recipes = *assets.ReadData("sounds/" + book + ".yaml");
        for (const DataNode& recipe : recipes.Entries()) {
            // The path leaves out the book, so keys must differ across books.
            const Path file = Path(argv[2]) / "sounds" / (recipe.Key() + ".wav");
            WriteFileAtomically(file, EncodeWave(Synthesise(recipe))).OrThrow();
        }
    }
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
