// Saving artworks.

#include "artwork/replay/record_replay_system.h"
#include "artwork/storage/camera_capture.h"
#include "artwork/storage/headset_storage.h"
#include "artwork/storage/save_folder.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/core/folders.h"
#include "platform/render/camera.h"
#include "platform/scene/scratch_space.h"
#include "player/feedback/audio_helper.h"
#include "player/phone/phone.h"
#include "player/phone/phone_reports.h"

namespace cw {
namespace {

const IVec2 ThumbnailSize{640, 360};
const IVec2 SnapshotSize{1920, 1080};
constexpr float SelfTimerSeconds = 3;

}  // namespace

void CWVR_IO_Android::Save(Camera* screenshotCamera) {
    Run(SaveAsync(screenshotCamera));
}

void CWVR_IO_Android::SaveWithTimer(Camera* screenshotCamera) {
    Phone::Instance()->ShowAndPlayTimer();
    Run(DelayedScreenshot(screenshotCamera));
}

// Nothing here releases the lock. Save only starts SaveAsync, which unlocks the player at its own
// end, so the flash and the hiding of the timer do not wait for the writing.
Routine CWVR_IO_Android::DelayedScreenshot(Ref<Camera> camera) {
    LockLocalPlayer(true, true);
    co_await Seconds(SelfTimerSeconds);
    Save(camera);
    AudioHelper::Play("CameraFlash");
    Phone::Instance()->HideTimer();
}

Routine CWVR_IO_Android::SaveAsync(Ref<Camera> screenshotCamera) {
    const Turn turn = co_await TakeTurn(&m_turn);
    LockLocalPlayer(true, false);
    ShowPhonePage("Saving");

    // A save goes back into its folder only while the wall it was loaded onto still exists, that
    // wall does not ask for incremental saves, and the folder is still there. Otherwise it gets a
    // new time-stamped one.
    const bool overwrite =
        m_loadedOnto && !m_loadedOnto->PaintableObject->SaveIncrement && Exists(loadedPaintFolderPath);
    const Path folder = overwrite ? loadedPaintFolderPath : GetNewFilePath();
    LogInfo("Saving -> {}", folder.string());

    // The listed folder is not touched until the draft is complete, so a failed write leaves an
    // earlier save as it was.
    const Path draft = Service<ScratchSpace>().NewPath();
    Result<void> saved = co_await WriteArtwork(draft, screenshotCamera);
    if (saved) {
        const auto moveIntoPlace = overwrite ? ReplaceFolder : PublishFolder;
        saved = co_await StartJob(moveIntoPlace, draft, folder);
    }
    // This is done after success and failure alike, so that a half-written draft does not stay
    // behind.
    DiscardInBackground(draft);

    if (saved) {
        // Forgetting the wall means that the next save goes to a new folder, unless an artwork is
        // loaded again first.
        if (overwrite) m_loadedOnto = nullptr;
        ShowPhonePage("SavedMessage");
        PulsePhoneHand();
        OnSaveEvent.Raise(folder);
    } else {
        LogError("The artwork was not saved: {}", saved.Message());
        ShowPhonePage("SaveFailed");
    }
    LockLocalPlayer(false, true);
}

// Each step runs only if the one before it succeeded, and the first error is what the caller gets.
// Having no wall at all is allowed: the pictures are written and the paint is left out.
Task<Result<void>> CWVR_IO_Android::WriteArtwork(Path draft, Ref<Camera> camera) {
    const Ref<PaintTexture> wall = PaintableObject::CurrentPaint();
    const bool hadWall = wall;
    Result<void> written = CreateFolders(draft);
    if (written) written = co_await ScreenshotFromCamera(draft / SaveFile::Thumbnail, camera, ThumbnailSize);
    if (written) written = co_await PNGScreenshotFromCamera(draft / SaveFile::Snapshot, camera, SnapshotSize);
    // Taking the pictures spans several frames, in which the level can change. SavePaintTextures
    // looks up the current wall afresh, so without this check the draft could pair this level's
    // pictures with another level's paint.
    if (hadWall && !wall) co_return Failure("the level changed");
    if (written) written = co_await SavePaintTextures(draft);
    if (const Ref<RecordReplaySystem> replay = RecordReplaySystem::Instance(); written && replay) {
        written = co_await replay->SaveRecording(draft);
    }
    co_return written;
}

Task<Result<void>> CWVR_IO_Android::SavePaintTextures(Path folder) {
    LogInfo("Saving Paint Textures -> {}", folder.string());
    Result<void> saved = CreateFolders(folder);
    if (!saved) {
        LogError("SavePaintTexture : Error creating directory {}", saved.Message());
        co_return saved;
    }
    const Ref<PaintTexture> wall = PaintableObject::CurrentPaint();
    if (!wall) {
        LogInfo("No paint texture found while saving.");
        // No wall counts as success, with the folder made and no layers in it.
        co_return {};
    }
    // The read-back comes first because the writer takes the wall's byte arrays.
    saved = co_await wall->GetTexturesSlow();
    if (saved)
        saved = co_await SaveTexturesWithoutDrawingSupport(wall, folder / SaveFile::Paint, folder / SaveFile::Mask);
    // The wall may have gone during the waits. If not, its arrays are emptied even when the save
    // failed.
    if (wall) wall->ClearByteArrays();
    if (saved) LogInfo("Saving Complete!");
    co_return saved;
}

}  // namespace cw
