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
};

/// Holds the place of a console's storage service.
class CWVR_IO_PS4 : public CWVR_IO {
public:
    void Save(Camera* screenshotCamera) override;
    void Load(const std::string& filepath) override;
};

}  // namespace cw
