#pragma once

#include <optional>

#include "platform/core/files.h"
#include "platform/formats/image.h"
#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class Camera;
class PaintTexture;
class Texture;
class UIImage;

/// The storage service: saves, lists, loads and clears artworks, takes photos and fetches pictures. This base does
/// nothing; `CWVR_IO_Android` does the work. A task runs as part of the routine that awaits it.
class CWVR_IO : public Component, public SceneWide<CWVR_IO> {
public:
    /// Whether an address may name a file of this machine. One from a document or another player must not.
    enum class Addresses { WebOnly, WebAndFiles };

    /// The level that the loading scene opened last.
    static inline std::string Scene;

    /// The wall is about to lose its paint to a load, or to a clear that the player is shown.
    Event<> OnWallReplaced;

    // These start their work on this component and return at once.
    virtual void Save(Camera* /*screenshotCamera*/) {}
    virtual void SaveWithTimer(Camera* /*screenshotCamera*/) {}
    virtual void TakeAndroidScreenshot(Camera* /*camera*/) {}
    virtual void Load(const std::string& /*filepath*/) {}
    /// Asks on the phone first.
    virtual void New() {}
    virtual void LoadTextureIntoImage(const Path& /*filename*/, UIImage& /*image*/) {}

    /// The save folders of the active level, or of `ScenePath`, by name; newest first with `latest`. An empty
    /// `ScenePath` lists the levels' folders themselves, of which `ValidLevelNames` picks some.
    virtual std::vector<Path> GetSaves(bool /*latest*/, const std::vector<std::string>* /*ValidLevelNames*/ = nullptr,
                                       std::optional<std::string> /*ScenePath*/ = {}) {
        return {};
    }
    /// Newest first; by default those of `Scene`.
    virtual std::vector<Path> GetAllArtwork(std::optional<std::string> /*levelName*/ = {}) { return {}; }
    virtual Path BundlePath() { return {}; }

    virtual Routine SaveAsync(Ref<Camera> /*screenshotCamera*/) { co_return; }
    virtual Routine LoadAsync(Path /*folderPath*/) { co_return; }
    /// With `showUI` the phone says what is going on.
    virtual Routine NewAsync(bool /*showUI*/) { co_return; }

    // The two layers of the level's surface, without any of the locks and pages.
    virtual Task<Result<void>> SavePaintTextures(Path /*folder*/) { co_return {}; }
    virtual Task<Result<void>> LoadPaintTextures(Path /*folder*/) { co_return {}; }

    // One layer; a file that is missing or makes no sense leaves it as it was.
    virtual Task<Result<void>> LoadPaintTextureAsync(Ref<PaintTexture> pt, Path path, bool isMask);
    virtual Task<Result<void>> LoadApePaintTextureAsync(Ref<PaintTexture> pt, Path path, bool isMask);

    /// Null when there is no picture to be had.
    virtual Task<Asset<Texture>> GetOnlineTexture(std::string /*url*/, Addresses = Addresses::WebOnly) { co_return {}; }
    virtual Routine LoadTextureIntoUIImage(Path filename, Ref<UIImage> image);

    /// Takes the bytes of `pt`'s slow read-back and writes them as PNG files, one after the other.
    static Task<Result<void>> SaveTexturesWithoutDrawingSupport(Ref<PaintTexture> pt, Path paintFileName,
                                                                Path maskFileName);
    /// The same at another size, by the nearest texel; 0 or less keeps the surface's own.
    static Task<Result<void>> SaveTexturesWithoutDrawingSupport(Ref<PaintTexture> pt, Path paintFileName,
                                                                Path maskFileName, int width, int height);
    /// The same for the fast read-back, with both at once.
    static Task<Result<void>> SaveTexturesWithDrawingSupport(Ref<PaintTexture> pt, Path paintFileName,
                                                             Path maskFileName);
};

/// `image` at `size`, each texel taken from the nearest, with the corners kept.
Image Resampled(const Image& image, IVec2 size);

/// Reads and decodes a PNG or JPG file on a worker. Null, with a warning, when that fails.
Task<Asset<Texture>> LoadPictureFile(Path file);
/// The same for a file's content. `source` names it in the warning.
Task<Asset<Texture>> DecodePicture(Bytes file, std::string source);
/// The image keeps what it shows when the file is no picture.
Routine ShowPictureFile(Path file, Ref<UIImage> image);

}  // namespace cw
