// The wall that a newcomer is given, and the one that the last player out leaves for the next visit.

#include "multiplayer/network_dummy_commander.h"
#include "multiplayer/network_manager.h"
#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/scene/settings.h"
#include "platform/web/web_request.h"
#include "player/feedback/loading_paint_spinner.h"
#include "player/rig/player.h"
#include "player/shared/log_dog.h"

namespace cw {

using rooms::Target;

namespace {

RoomService& Rooms() {
    return Service<RoomService>();
}

void ShowSpinner(bool shown) {
    if (const Ref<LoadingPaintSpinner> spinner = LoadingPaintSpinner::Instance()) spinner->SetVisibility(shown);
}

}  // namespace

// With the default folder, realm "public", level "Lobby" and index 0, the paint is at
// "Persistent_Rooms/public/Lobby_0_paint.png". The level is the scene active at the time of the
// call, so a path must be made while the wall's own level is still up.
std::string NetworkManager::GeneratePersistentCloudPathFromIndex(int index, bool isMask) const {
    return fmt::format("{}{}_{}_{}.png", CloudPath(), World::Current().ActiveSceneName(), index,
                       isMask ? "mask" : "paint");
}

// Nothing is put between the setting and the bucket, so "ObjectStoreUrl" has to end in "/".
std::string NetworkManager::GeneratePersistentCloudURLFromIndex(int index, bool isMask) const {
    return Service<Settings>().Get("ObjectStoreUrl") + Bucket + "/" +
           GeneratePersistentCloudPathFromIndex(index, isMask);
}

// Swaps the last four characters, which relies on the path ending in ".png".
std::string NetworkManager::GeneratePersistentApeCloudPathFromIndex(int index, bool isMask) const {
    std::string path = GeneratePersistentCloudPathFromIndex(index, isMask);
    return path.replace(path.size() - 4, 4, ".ape");
}

std::string NetworkManager::GeneratePersistentApeCloudURLFromIndex(int index, bool isMask) const {
    std::string url = GeneratePersistentCloudURLFromIndex(index, isMask);
    return url.replace(url.size() - 4, 4, ".ape");
}

// The request carries the newcomer's view id, by which the master finds the avatar to answer. A
// player who is master or alone has nobody to ask and downloads under id 0, which
// PaintDownloadComplete accepts from the master itself.
void NetworkManager::BeginJoinPaintExchange(NetworkDummyCommander& me) {
    const Ref<PaintManager> paint = PaintManager::Instance();
    if (IsMasterClient() || Rooms().PlayerList().size() < 2) {
        if (paint) paint->Run(paint->DownloadPaintFromCloudPersistent(0, 0));
        return;
    }
    SendGenericCall("NetworkManager", "RequestPersistentPaint", Target::Others, {int32_t(me.ViewID())});
}

void NetworkManager::RequestPersistentPaint(int viewID) {
    Log("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!Lasteststs paint requested");
    if (World::Current().ActiveSceneName() == LobbyName) return Log("Skipping paint sync as we're in the lobby");
    if (IsInGameWithPeople()) Run(SendUserCloudPaint(viewID, false));
}

// Each player who runs this is locked behind the spinner, but only the master goes on to upload
// and keep the list of pending downloads. The upload is awaited before anyone is told to fetch,
// because the newcomer reads what it has just stored.
Routine NetworkManager::SendUserCloudPaint(int networkID, bool sendToAll) {
    ShowSpinner(true);
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) player->LockPlayer(true, false);
    m_paintSyncHeld = true;
    // Started beside this routine and not awaited, so that the time limit also covers the upload.
    Run(HoldBehindPaintSync());
    if (!IsMasterClient()) co_return;

    // Joins that overlap share one wait: a newcomer is added to it, and no newcomer takes another off.
    Log("Sending paint to the cloud^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^");
    co_await EndOfFrame();
    if (const Ref<PaintManager> paint = PaintManager::Instance()) co_await paint->UploadPaintToCloudPersistent(true);
    // The master role can move to another player during the upload, so it is checked again before
    // the list is touched.
    if (!IsMasterClient()) co_return;

    Log("Telling new user to download the cloud paintvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv");
    if (sendToAll) {
        SendGenericCall("NetworkManager", "NowGrabTheCloudPaint", Target::Others, {});
        for (const auto& [viewId, avatar] : NetworkPlayers) {
            // The master's own avatar stays off the list: the fetch call goes to the others, so no
            // report would come to take it off again.
            if (!avatar || avatar->OwnerActor() == Rooms().MasterActor()) continue;
            Log(fmt::format("Adding player with id {} to the pending list", viewId));
            m_PendingDownloadUserList.push_back(viewId);
        }
    } else if (const NetworkDummyCommander* avatar = FindAvatar(networkID); avatar && Me) {
        m_PendingDownloadUserList.push_back(networkID);
        SendGenericCall("NetworkManager", "NowGrabTheCloudPaint", Target::Player, {}, avatar->OwnerActor());
    }
    Log("Pending Download List Is");
    for (const int id : m_PendingDownloadUserList) Log(fmt::format("Player ID {}", id));
    // If the newcomer left during the upload and nobody else is pending, no report will come to
    // end the wait, so it ends here.
    if (m_PendingDownloadUserList.empty()) SendEveryoneReady();
}

// Nobody waits for ever: a master that left, or a download that hangs, still lets everyone go in the end.
Routine NetworkManager::HoldBehindPaintSync() {
    // Each hold takes a new number, and a release raises it too. If hold 1 is followed by hold 2,
    // the first timer wakes, finds 2 and stops, so the time limit counts from the latest hold.
    const uint64_t round = ++m_paintSyncRound;
    co_await Seconds(PaintSyncTimeout);
    if (!m_paintSyncHeld || round != m_paintSyncRound) co_return;
    Log("The paint exchange took too long; going on without it");
    // Only the master can end the wait for the whole room; another player whose time runs out lets
    // just itself go. The release below does not depend on the call being delivered.
    if (IsMasterClient()) {
        m_PendingDownloadUserList.clear();
        SendEveryoneReady();
    }
    ReleasePaintSync();
}

void NetworkManager::NowGrabTheCloudPaint() {
    Log("GOT THE SIGNAL TO DOWNLOAD THE CLOUDINESSVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVV");
    m_awaitingWall = false;
    const Ref<PaintManager> paint = PaintManager::Instance();
    if (paint && Me) paint->Run(paint->DownloadPaintFromCloudPersistent(Me->ViewID(), 0));
}

// Runs as a generic call, since m_callSender tells whose report it is. With 1001 and 2001 pending,
// a report of 1001 from that avatar leaves one to wait for, and a report of 2001 from the same
// avatar is ignored. A master's report of 0 matches no entry, but still ends the wait if the list
// is empty.
void NetworkManager::PaintDownloadComplete(int userId) {
    if (!IsMasterClient() || !m_callSender) return;
    // A player reports its own download: the first in a room reports 0, to itself.
    const bool own = userId == m_callSender->ViewID() || (userId == 0 && m_callSender->IsMine());
    if (!own) return Log(fmt::format("Ignored a download report for {} from {}", userId, m_callSender->ViewID()));
    Log(fmt::format("Player has finished downloading : {}", userId));
    if (const auto found = std::ranges::find(m_PendingDownloadUserList, userId);
        found != m_PendingDownloadUserList.end()) {
        m_PendingDownloadUserList.erase(found);
    }
    Log(fmt::format("{} downloads to go", m_PendingDownloadUserList.size()));
    if (m_PendingDownloadUserList.empty()) {
        Log("Everyone has finished downloading");
        SendEveryoneReady();
    }
}

void NetworkManager::SendEveryoneReady() const {
    SendGenericCall("NetworkManager", "EveryoneDownloadedAndReady", Target::All, {});
}

void NetworkManager::EveryoneDownloadedAndReady() {
    // The pending list lives with the master, so the room's owner takes the role only now that the
    // exchange is over.
    if (!IsMasterClient() && IsMyRoom()) {
        Log("SWITCHING MASTER CLIENT TO ROOM OWNER");
        if (const RoomPlayer* me = Rooms().LocalPlayer()) Rooms().SetMasterClient(me->ActorNumber);
    }
    ReleasePaintSync();
}

void NetworkManager::ReleasePaintSync() {
    m_paintSyncHeld = false;
    m_awaitingWall = false;
    // Makes a timer that is still running stale, so that it cannot cut short a later hold.
    ++m_paintSyncRound;
    ShowSpinner(false);
    // While a connection is being made, the lock stays on although the spinner goes.
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance(); player && !IsConnecting)
        player->LockPlayer(false, true);
}

// A player who has left can no longer report, so the departure counts as the report. The early
// return matters: without it, any departure with an empty list would announce an exchange that is
// not going on.
void NetworkManager::DepartureDuringSync(int viewId) {
    const auto found = std::ranges::find(m_PendingDownloadUserList, viewId);
    if (found == m_PendingDownloadUserList.end()) return;
    LogDog::Instance()->Log("Player left room while we were syncing paint, remove them from the list");
    m_PendingDownloadUserList.erase(found);
    if (m_PendingDownloadUserList.empty()) SendEveryoneReady();
}

Routine NetworkManager::StoreRoomPaintOnLeaving() {
    const Ref<PaintManager> paint = PaintManager::Instance();
    if (!Rooms().InRoom() || IsInGameWithPeople() || !PaintableObject::Instance() || !paint) co_return;
    // Uploading here would replace the stored wall with one that was painted without it.
    if (paint->RoomPaintUnknown) {
        Log("The room's stored paint never arrived, so it stays as it is");
        co_return;
    }
    Log("It's up to you to save this thing...");
    co_await paint->UploadPaintToCloudPersistent(false);
    Log("ALL SAVING DONE...");
}

// True also covers the cases with nothing to carry over, such as someone else's room, another
// level or a bare wall. The realm must be set to the destination before the call, because the
// address and the comparison below are built from it.
Task<bool> NetworkManager::TakeWallOnline(std::string roomName) {
    const Ref<PaintManager> paint = PaintManager::Instance();
    const Ref<PaintableObject> surface = PaintableObject::Instance();
    if (!IsMyRoom() || roomName != World::Current().ActiveSceneName() || !paint || !surface) co_return true;
    // Painted on, or showing a piece that was opened: anything but the wall as the level set it out.
    const Ref<cw::PaintTexture> wall = surface->PaintTexture;
    if (!wall || (!wall->IsDirty() && wall->WasJustCleaned())) co_return true;
    // A room with a wall of its own shows it to whoever comes in, its owner too, unless this wall is that one,
    // painted on since the player went offline here.
    const WebResponse stored = co_await WebRequest::Get(GeneratePersistentCloudURLFromIndex(0, false));
    // An absent object means that the room has no wall yet, and the upload may go ahead. After any
    // other failure a wall may well be there, so nothing is written over it.
    if (!stored && !stored.IsAbsent()) {
        LogWarning("The room's wall cannot be looked at: {}", stored.error);
        co_return false;
    }
    // For level "Alley" and realm "u1" the key is "Alley_u1". If m_wallsRoom holds the same, this
    // wall came from that room and may replace the stored one.
    if (stored && m_wallsRoom != fmt::format("{}_{}", roomName, m_NetworkRealm)) {
        Log("The room has a wall of its own, which it keeps");
        co_return true;
    }
    Log("Taking the wall into the room");
    co_return co_await paint->UploadPaintToCloudPersistent(true);
}

}  // namespace cw
