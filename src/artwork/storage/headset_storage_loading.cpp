// Loading artworks and clearing the wall.

#include "artwork/replay/record_replay_system.h"
#include "artwork/storage/headset_storage.h"
#include "artwork/storage/save_folder.h"
#include "multiplayer/network_manager.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/core/folders.h"
#include "platform/formats/gzip.h"
#include "platform/scene/world.h"
#include "player/phone/phone.h"
#include "player/phone/phone_reports.h"
#include "player/shared/helpers.h"

namespace cw {
namespace {

constexpr float FadeSeconds = 1;
/// Its raw saves date from before its wall was turned round.
constexpr std::string_view MirroredLevel = "DivUvaDadare";
/// A layer of another size is stretched, but one far larger than any wall is no layer.
constexpr ImageLimits LayerLimits{.side = 16384, .texels = 1 << 25};

Result<Image> ReadRawLayer(const Path& file, IVec2 size, RawLayout layout) {
    const size_t rawBytes = RawSize(size, layout);
    const Result<Bytes> packed = ReadFile(file, 2 * rawBytes + (1 << 20));
    if (!packed) return packed.GetError();
    const Result<Bytes> raw = InflateGzip(*packed, rawBytes);
    if (!raw) return raw.GetError();
    return ImageFromRaw(*raw, size, layout);
}

/// `what` names the kind of file in the warning.
Result<void> ApplyLayer(const Result<Image>& image, PaintTexture* wall, const Path& file, bool isMask, bool mirrored,
                        std::string_view what) {
    if (!wall) return Failure("the level changed");
    if (!image) {
        LogWarning("CAUSTHCSJDFSJ EXCEPTION WITH {}: {} is no layer of paint: {}", what, file.string(),
                   image.Message());
        return image.GetError();
    }
    if (isMask) {
        wall->SetMaskTexture(*image, mirrored);
    } else {
        wall->SetPaintTexture(*image, mirrored);
    }
    return {};
}

}  // namespace

Routine CWVR_IO_Android::LoadAsync(Path folderPath) {
    const Turn turn = co_await TakeTurn(&m_turn);
    const Ref<PaintableObject> surface = PaintableObject::Instance();
    if (!surface) co_return;
    std::string slashed = folderPath;
    std::ranges::replace(slashed, '\\', '/');
    const Path folder = slashed;
    // Even a refused load leaves no save the folder of the piece before it.
    m_loadedOnto = nullptr;
    // A name that the load cannot read as it was given (a backslash in a folder's own name reads as a separator) would
    // only clear the wall.
    if (std::error_code unreadable; !std::filesystem::is_directory(folder, unreadable)) {
        LogWarning("Not opening {}: there is no such folder", folderPath.string());
        ShowPhonePage("OpenFailed");
        co_return;
    }
    LockLocalPlayer(true, false);
    ShowPhonePage("Loading");
    OnWallReplaced.Raise();

    // The clear holds the teleport too, until the piece is on the wall. When the level changes meanwhile, the lock is
    // the next level's to release.
    LockLocalPlayer(true, true);
    co_await ClearWall();
    if (!surface) co_return;
    LogInfo("Loading -> {}", folder.string());
    const Ref<RecordReplaySystem> replay = RecordReplaySystem::Instance();
    if (replay && !RecordReplaySystem::RecordsAcrossPieces()) replay->LoadRecording(folder);
    surface->SetPaintAlpha(0);
    const Result<void> loaded = co_await LoadPaintTextures(folder);
    if (!surface) co_return;
    if (loaded) {
        loadedPaintFolderPath = folder;
        m_loadedOnto = surface->PaintTexture;
    }

    SendPhoneHome();
    surface->SetupUsePaintTextures();
    co_await surface->FadeInAsync(FadeSeconds);
    if (!surface) co_return;
    surface->SetPaintAlpha(1);
    // Everyone else in the room is given the piece too, and waits until they have it.
    if (const Ref<NetworkManager> network = NetworkManager::Instance(); network && network->IsInGameWithPeople()) {
        co_await network->SendUserCloudPaint(-1, true);
    }
    LockLocalPlayer(false, true);
}

Task<Result<void>> CWVR_IO_Android::LoadPaintTextures(Path folder) {
    const Ref<PaintTexture> wall = PaintableObject::CurrentPaint();
    const bool isPng = Exists(folder / SaveFile::Paint) && Exists(folder / SaveFile::Mask);
    const Path paintFile = folder / (isPng ? SaveFile::Paint : SaveFile::RawPaint);
    const Path maskFile = folder / (isPng ? SaveFile::Mask : SaveFile::RawMask);
    if (!wall || !Exists(paintFile) || !Exists(maskFile)) {
        LogInfo("Could not find texture for paintable surface {} OR {}", (folder / SaveFile::RawPaint).string(),
                (folder / SaveFile::Paint).string());
        co_return Failure("{} holds no artwork", folder.string());
    }

    LogInfo("Loading PaintTexture -> {}", wall->Owner().Name());
    LogInfo("{}", paintFile.string());
    LogInfo("{}", maskFile.string());
    const auto loadLayer =
        std::bind_front(isPng ? &CWVR_IO::LoadPaintTextureAsync : &CWVR_IO::LoadApePaintTextureAsync, this);
    co_await EndOfFrame();
    const Result<void> paint = co_await loadLayer(wall, paintFile, false);
    const Result<void> mask = co_await loadLayer(wall, maskFile, true);
    co_await EndOfFrame();
    if (wall) wall->ClearByteArrays();
    co_return paint ? mask : paint;
}

Task<Result<void>> CWVR_IO_Android::LoadPaintTextureAsync(Ref<PaintTexture> pt, Path path, bool isMask) {
    if (!pt || !Exists(path)) co_return Failure("there is no {}, or no wall for it", path.string());
    LogInfo("THE PNG PATH IS: {}", path.string());
    LogInfo("READ PNG 1");
    const Result<Image> image = co_await StartJob(ReadImage, path, LayerLimits);
    co_return ApplyLayer(image, pt, path, isMask, false, "PNGIP");
}

Task<Result<void>> CWVR_IO_Android::LoadApePaintTextureAsync(Ref<PaintTexture> pt, Path path, bool isMask) {
    if (!pt || !Exists(path)) co_return Failure("there is no {}, or no wall for it", path.string());
    LogInfo("THE PATH IS: {}", path.string());
    const RawLayout layout = isMask ? RawLayout::Rgb : RawLayout::Argb;
    LogInfo("READ 1");
    const Result<Image> image = co_await StartJob(ReadRawLayer, path, pt->Size(), layout);
    co_return ApplyLayer(image, pt, path, isMask, Helpers::GetSceneName() == MirroredLevel, "GZIP");
}

void CWVR_IO_Android::New() {
    AskForConfirmation(*Phone::Instance()->Menu, *this, [this](bool confirmed) {
        if (!confirmed) return SendPhoneHome();
        if (const Ref<RecordReplaySystem> replay = RecordReplaySystem::Instance()) replay->StartRecording();
        Run(NewAsync(true));
    });
}

Routine CWVR_IO_Android::NewAsync(bool showUI) {
    const Turn turn = co_await TakeTurn(&m_turn);
    LockLocalPlayer(true, true);
    if (showUI) {
        ShowPhonePage("Cleaning");
        OnWallReplaced.Raise();
        // The owner of a room clears it for everyone in it. A clear that nobody is shown, a replay's, stays on this
        // wall, as the replay paints only here.
        const Ref<NetworkManager> network = NetworkManager::Instance();
        if (network && network->IsInGameWithPeople() && network->IsMyRoom()) {
            network->SendGenericCall("NetworkManager", "CleanPaint", rooms::Target::Others, {true});
        }
    }
    co_await ClearWall();
    LockLocalPlayer(false, true);
    if (showUI) SendPhoneHome();
}

Routine CWVR_IO_Android::ClearWall() {
    const Ref<PaintableObject> surface = PaintableObject::Instance();
    // Nobody is looking yet while a level opens its first artwork.
    if (surface && PaintableObject::IsReady) co_await surface->FadeOutAsync(FadeSeconds);
    if (!surface) co_return;
    LogInfo("Clearing PaintTexture -> {}", surface->Owner().Name());
    co_await EndOfFrame();
    if (!surface) co_return;
    surface->PaintTexture->ClearTexture(false);
    surface->SetupUsePaintTextures();
    surface->SetPaintAlpha(1);
    co_await EndOfFrame();
}

}  // namespace cw
