// A room's wall, in and out of the object store.

#include "artwork/storage/storage.h"
#include "multiplayer/network_manager.h"
#include "online/backend/backend_client.h"
#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/scene/scratch_space.h"
#include "platform/web/web_request.h"
#include "player/feedback/loading_paint_spinner.h"
#include "player/rig/player.h"

namespace cw {
namespace {

/// This run's temporary files, apart from the player's own and from the image cache.
const Path& TemporaryFolder() {
    return Service<ScratchSpace>().Folder();
}

/// Holds the one transfer that may run at a time, and lets it go however the routine ends.
class TransferTurn {
public:
    // Takes the turn without testing the flag, so the caller must first have waited for it to be
    // clear. The flag has to outlive this object.
    explicit TransferTurn(bool& busy) : m_busy(busy) { m_busy = true; }
    ~TransferTurn() { m_busy = false; }

private:
    bool& m_busy;
};

// Image means that the file was written, Absent that the store has none, Failed that the answer or
// the write was bad, and Unreachable that no answer came at all.
enum class Fetched { Image, Absent, Failed, Unreachable };

/// Writes an answer that is an image to `path`. An error page is no image. `failure` begins the line of a failure.
Task<Fetched> Fetch(std::string url, Path path, std::string_view failure = "DownloadPaintFromCloudPersistent Error") {
    LogInfo("Downloading {}", url);
    WebResponse answer = co_await WebRequest::Get(url);
    // Told apart before the general failure test, because Unreachable is what sends a download on
    // to the ape address.
    if (answer.status == 0) {
        LogError("{}: {}", failure, answer.error);
        co_return Fetched::Unreachable;
    }
    if (answer.IsAbsent()) co_return Fetched::Absent;
    if (!answer) {
        LogError("{}: {}", failure, answer.error);
        co_return Fetched::Failed;
    }
    const Result<void> written = WriteFileAtomically(path, answer.body);
    if (!written) {
        LogError("{}: {}", failure, written.Message());
        co_return Fetched::Failed;
    }
    co_return Fetched::Image;
}

}  // namespace

// True also when there was nothing to save; false when the read-back, the files or either upload
// failed.
Task<bool> PaintManager::UploadPaintToCloudPersistent(bool forceDirty) {
    const Ref<PaintableObject> surface = PaintableObject::Instance();
    const Ref<NetworkManager> network = NetworkManager::Instance();
    if (!surface || !surface->PaintTexture || !network) {
        LogInfo("Aborting upload to paint cloud as no Paintable object was found");
        co_return true;
    }
    co_await Until([this] { return !m_transferring; });
    // No co_await stands between the wait and this line, so the routine cannot be suspended after
    // seeing the flag clear and before setting it. The turn ends at whichever co_return is
    // reached.
    const TransferTurn turn(m_transferring);
    // Read again after the wait, during which the surface's texture may have gone or changed since
    // the first test.
    const Ref<cw::PaintTexture> wall = surface->PaintTexture;
    // A wall that was just cleared is saved too, so that its blankness replaces the stored paint.
    // What is skipped is a wall that was loaded and then left alone.
    if (!wall || (!wall->IsDirty() && !wall->WasJustCleaned() && !forceDirty)) co_return true;

    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) player->SetCameraOverlayStatusText("Saving");
    const Path& folder = TemporaryFolder();
    // A download uses these same file names, which is one reason why two transfers must not
    // overlap.
    const Path paintFile = folder / "tempPaint.png", maskFile = folder / "tempMask.png";
    const Result<void> readBack = co_await wall->GetTexturesSlow();
    // A failed read-back is passed on as the result without starting the save, so one test below
    // covers both steps.
    const Result<void> written =
        readBack ? co_await CWVR_IO::SaveTexturesWithoutDrawingSupport(wall, paintFile, maskFile) : readBack;
    // Comes before the failure test, so that the read-back bytes are released either way. The wall
    // is tested again because it may have gone during the waits.
    if (wall) wall->ClearByteArrays();
    if (!written) {
        LogError("The room's paint could not be written: {}", written.Message());
        co_return false;
    }
    const std::string paintName = network->GeneratePersistentCloudPathFromIndex(0, false);
    LogInfo("Uploading: {}", paintName);
    // A mask without its paint would be no wall at all.
    if (!co_await ChromwallMongoDB::Upload(paintFile, paintName, network->Bucket)) co_return false;
    const std::string maskName = network->GeneratePersistentCloudPathFromIndex(0, true);
    LogInfo("Uploading: {}", maskName);
    const bool maskStored = co_await ChromwallMongoDB::Upload(maskFile, maskName, network->Bucket);
    LogInfo("UPloading finished");
    // The mask's result is enough here, since a failed paint upload has already returned.
    co_return maskStored;
}

Routine PaintManager::DownloadPaintFromCloudPersistent(int userID, int paintTextureID) {
    const Ref<NetworkManager> network = NetworkManager::Instance();
    if (const Ref<LoadingPaintSpinner> spinner = LoadingPaintSpinner::Instance()) spinner->SetVisibility(true);
    co_await Until([this] { return !m_transferring; });
    {
        // The block around this ends the turn before the completion call goes out, so the next
        // transfer need not wait for that.
        const TransferTurn turn(m_transferring);
        const Ref<CWVR_IO> storage = CWVR_IO::Instance();
        const Path& folder = TemporaryFolder();
        if (network && storage) {
            bool ape = false;
            Fetched paint = co_await Fetch(network->GeneratePersistentCloudURLFromIndex(paintTextureID, false),
                                           folder / "tempPaint.png");
            // From here on `ape` decides the file names, the loader and the mask's address
            // together. If the first address gives status 0 and the second an image, the paint is
            // loaded from tempPaint.ape and the mask is fetched to tempMask.ape.
            if (paint == Fetched::Unreachable) {
                ape = true;
                paint = co_await Fetch(network->GeneratePersistentApeCloudURLFromIndex(paintTextureID, false),
                                       folder / "tempPaint.ape", "DownloadPaintFromCloudPersistent Dez Error");
                if (paint == Fetched::Image) LogInfo("Finished downloading ape paint sucessfully");
            }
            const Path paintFile = folder / (ape ? "tempPaint.ape" : "tempPaint.png");
            const Path maskFile = folder / (ape ? "tempMask.ape" : "tempMask.png");
            // Capturing by reference holds because both calls are awaited inside this block, where
            // the captured locals live.
            const auto load = [&](const Path& file, bool isMask) {
                return ape ? storage->LoadApePaintTextureAsync(PaintTexture, file, isMask)
                           : storage->LoadPaintTextureAsync(PaintTexture, file, isMask);
            };
            if (paint == Fetched::Image && PaintTexture) {
                const Result<void> loaded = co_await load(paintFile, false);
                if (!loaded) LogWarning("The room's paint makes no sense: {}", loaded.Message());
            }
            // After the ordinary address, a paint that did not arrive means no request for the
            // mask. On the ape path the mask is asked for whatever became of the paint.
            if (paint == Fetched::Image || ape) {
                const std::string maskUrl = ape ? network->GeneratePersistentApeCloudURLFromIndex(paintTextureID, true)
                                                : network->GeneratePersistentCloudURLFromIndex(paintTextureID, true);
                // The texture is tested after the download, since the surface may have gone while
                // it ran.
                if (co_await Fetch(maskUrl, maskFile) == Fetched::Image && PaintTexture) {
                    LogInfo("Finished downloading sucessfully");
                    const Result<void> loaded = co_await load(maskFile, true);
                    if (!loaded) LogWarning("The room's mask makes no sense: {}", loaded.Message());
                }
            }
            // An absent paint is a known state, that of a room with nothing stored. Failed and
            // Unreachable leave open whether the store holds a wall.
            RoomPaintUnknown = paint != Fetched::Image && paint != Fetched::Absent;
        }
    }
    // Sent after a failed download as well, so that the master client hears of the end in either
    // case.
    if (network)
        network->SendGenericCall("NetworkManager", "PaintDownloadComplete", rooms::Target::MasterClient,
                                 {int32_t(userID)});
    LogInfo("Loading complete!");
}

}  // namespace cw
