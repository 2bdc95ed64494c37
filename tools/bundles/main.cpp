// Packs each folder of "bundle_sources" into the bundle of that name.

#include "platform/formats/bundle.h"

namespace cw {
namespace {

FileSet FilesBelow(const Path& folder) {
    FileSet files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Keys are relative to the bundle's own folder: "bundle_sources/a/scenes/b.yaml" is stored
        // as "scenes/b.yaml" in the bundle "a".
        if (entry.is_regular_file()) files[entry.path().lexically_relative(folder)] = *ReadFile(entry.path());
    }
    return files;
}

void PackAll(const Path& assets, const Path& output) {
    for (const auto& source : std::filesystem::directory_iterator(assets / "bundle_sources")) {
        const FileSet files = FilesBelow(source.path());
        // Checked before writing, so a folder without a scene leaves no bundle of its own. It also
        // ends the run, while bundles already written stay.
        if (!FirstSceneIn(files)) throw std::runtime_error(source.path().string() + " holds no scene");
        WriteFileAtomically(output / BundleFolder / source.path().filename(), PackBundle(files)).OrThrow();
    }
}

}  // namespace
}  // namespace cw

int main(int argc, char** argv) try {
    if (argc != 3) throw std::runtime_error("usage: generate-bundles ASSETS_FOLDER OUTPUT_FOLDER");
    cw::PackAll(argv[1], argv[2]);
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
