#pragma once

#include "artwork/storage/storage.h"

namespace cw {

/// A reduced storage service for a desktop: it saves the two layers below the user's documents, and loads nothing.
class CWVR_IO_Windows : public CWVR_IO {
public:
    static Path RootPath();
    // Each makes its folder.
    static Path GetRootSavePath();
    static Path GetNewFilePath();
    Path BundlePath() override;

    void Save(Camera* screenshotCamera) override;
    Routine SaveAsync(Ref<Camera> screenshotCamera) override;
    void Load(const std::string& filepath) override;
    void LoadTextureIntoImage(const Path& filename, UIImage& image) override;

    using CWVR_IO::GetAllArtwork;
    /// The active level's saves, newest first.
    static std::vector<Path> GetAllArtwork();
    /// Writes what the camera shows as `path`, 480 by 270, and beside it as "Screenshot.jpg", 1920 by 1080.
    static Task<Result<void>> ScreenshotFromCamera(Path path, Ref<Camera> camera);
    static Task<Result<void>> SavePNGTexture(Path filename, Asset<Texture> texture);

private:
    void OnStart() override { GetAllArtwork(); }
};

/// Holds the place of a console's storage service.
class CWVR_IO_PS4 : public CWVR_IO {
public:
    void Save(Camera* screenshotCamera) override;
    void Load(const std::string& filepath) override;
};

}  // namespace cw
