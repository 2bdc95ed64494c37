#pragma once

#include "artwork/storage/storage.h"

namespace cw {

/// The storage service that the game uses on every machine. It lives below the persistent root. Saves, loads and clears
/// take turns. A save is made in scratch space and moved into the list only once it is whole.
class CWVR_IO_Android : public CWVR_IO {
public:
    /// After every save that succeeded, with its folder.
    static inline Event<const Path&> OnSaveEvent;

    static const Path& RootPath();
    /// The active level's saves.
    static Path GetRootSavePath();
    /// A folder there that does not exist yet.
    static Path GetNewFilePath();

    void Save(Camera* screenshotCamera) override;
    void SaveWithTimer(Camera* screenshotCamera) override;
    void TakeAndroidScreenshot(Camera* camera) override;
    void Load(const std::string& filepath) override { Run(LoadAsync(filepath + '/')); }
    void New() override;
    void LoadTextureIntoImage(const Path& filename, UIImage& image) override;

    std::vector<Path> GetSaves(bool latest, const std::vector<std::string>* ValidLevelNames = nullptr,
                               std::optional<std::string> ScenePath = {}) override;
    std::vector<Path> GetAllArtwork(std::optional<std::string> levelName = {}) override;
    Path BundlePath() override;

    Routine SaveAsync(Ref<Camera> screenshotCamera) override;
    Routine LoadAsync(Path folderPath) override;
    Routine NewAsync(bool showUI) override;
    Task<Result<void>> SavePaintTextures(Path folder) override;
    Task<Result<void>> LoadPaintTextures(Path folder) override;
    Task<Result<void>> LoadPaintTextureAsync(Ref<PaintTexture> pt, Path path, bool isMask) override;
    Task<Result<void>> LoadApePaintTextureAsync(Ref<PaintTexture> pt, Path path, bool isMask) override;
    Task<Asset<Texture>> GetOnlineTexture(std::string url, Addresses allowed = Addresses::WebOnly) override;
    Routine LoadTextureIntoUIImage(Path filename, Ref<UIImage> image) override;

private:
    /// Held for the length of a save, a load or a clear, and given up however the routine ends.
    using Turn = std::shared_ptr<void>;

    void OnStart() override;
    static Task<Turn> TakeTurn(std::weak_ptr<void>* current);

    Routine DelayedScreenshot(Ref<Camera> camera);
    Task<Result<void>> WriteArtwork(Path draft, Ref<Camera> camera);
    Routine HiResScreenShot(Ref<Camera> camera);
    Routine ClearWall();

    /// The artwork loaded last, and the wall that it was loaded onto: it counts for no other.
    Path loadedPaintFolderPath;
    Ref<PaintTexture> m_loadedOnto;
    std::weak_ptr<void> m_turn;
    std::weak_ptr<void> m_photoTurn;
    RoutineHandle m_imageLoad;
    Ref<UIImage> m_imageLoadTarget;
};

}  // namespace cw
