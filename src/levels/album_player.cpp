/*
 * Plays albums from a fetched list on a stream shared with the radio. ComeAlive connects the
 * stream, fetches the list and selects the first album; browsing then moves only BrowseAlbumIndex
 * and the cover, until PlayAlbum makes the browsed album the current one. Tracks start in
 * PlayAsync, which finds the address through AlbumIndex and SongIndex. When the stream stops,
 * PlaybackStopped steps on only if IsInMusicPlayerMode is set and wasStoppedByUser is not. Code
 * that stops the stream on purpose must therefore set wasStoppedByUser first, and PlayAsync clears
 * it for the new track.
 */
#include "levels/album_player.h"

#include "artwork/storage/storage.h"
#include "online/backend/backend_client.h"
#include "online/backend/platform_identity.h"
#include "platform/audio/stream_player.h"
#include "platform/scene/settings.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player/menus/ui_menu.h"
#include "player/shared/helpers.h"

namespace cw {
namespace {

constexpr float StepDelaySeconds = 1;

}  // namespace

void ChromwallMusicPlayer::Describe(TypeInfo<ChromwallMusicPlayer>& type) {
    type.Field("Menu", &ChromwallMusicPlayer::Menu)
        .Field("AlbumCover", &ChromwallMusicPlayer::AlbumCover)
        .Field("AlbumPageImage", &ChromwallMusicPlayer::AlbumPageImage)
        .Field("AlbumName", &ChromwallMusicPlayer::AlbumName)
        .Field("ArtistName", &ChromwallMusicPlayer::ArtistName)
        .Field("TrackNumber", &ChromwallMusicPlayer::TrackNumber)
        .Field("TrackName", &ChromwallMusicPlayer::TrackName)
        .Field("LoadingSpinner", &ChromwallMusicPlayer::LoadingSpinner)
        .Field("VolumeSlider", &ChromwallMusicPlayer::VolumeSlider)
        .Operation("NextAlbum", &ChromwallMusicPlayer::NextAlbum)
        .Operation("PrevAlbum", &ChromwallMusicPlayer::PrevAlbum)
        .Operation("PlayAlbum", &ChromwallMusicPlayer::PlayAlbum)
        .Operation("Play", &ChromwallMusicPlayer::Play)
        .Operation("Stop", &ChromwallMusicPlayer::Stop)
        .Operation("NextTrack", &ChromwallMusicPlayer::NextTrack)
        .Operation("PrevTrack", &ChromwallMusicPlayer::PrevTrack)
        .Operation("SetModeMusic", &ChromwallMusicPlayer::SetModeMusic)
        .Operation("PlaybackStopped", &ChromwallMusicPlayer::PlaybackStopped)
        .Operation("SetVolume", &ChromwallMusicPlayer::SetVolume);
}

// The address, the stream and the handlers are set before the first wait, because buttons can be
// pressed while the list is still on its way and PlayAsync uses m_StreamPlayer without a null
// check.
Routine ChromwallMusicPlayer::ComeAlive() {
    m_musicUrl = Service<Settings>().Get("MusicUrl");
    if (VolumeSlider) VolumeSlider->OnValueChanged.Add(this, &ChromwallMusicPlayer::VolumeSliderChanged);
    m_StreamPlayer = &Service<StreamPlayer>();
    m_StreamPlayer->ContinuousStreaming = false;
    m_StreamPlayer->OnPlaybackStopped.Add(this, [this](const std::string&) { PlaybackStopped(); });
    co_await GetMusicAlbums();
    co_await SetAlbum(AlbumIndex);
}

// The stream outlives the level, but what it plays goes with the boombox.
void ChromwallMusicPlayer::OnDestroy() {
    // The pointer is still null if the component goes before it ever started. The flag below is
    // set ahead of Stop, so that the stop event does not begin another track on a component that
    // is going away.
    if (!m_StreamPlayer || !m_StreamPlayer->IsPlaying()) return;
    wasStoppedByUser = true;
    m_StreamPlayer->Stop();
}

Routine ChromwallMusicPlayer::GetMusicAlbums() {
    Albums = co_await ChromwallMongoDB::GetAsync("chromwall", "music", {}, 0, 100);
}

// Null covers a list that was not fetched, an index out of range and an album without a track
// array. The result points into Albums, so it must not be kept across a wait in which the list
// could be replaced.
const JsonArray* ChromwallMusicPlayer::Tracks(int album) const {
    if (!Albums || album < 0 || album >= static_cast<int>(Albums->size())) return nullptr;
    const Json* tracks = (*Albums)[album].Find("tracks");
    return tracks ? tracks->As<JsonArray>() : nullptr;
}

Routine ChromwallMusicPlayer::SetAlbum(int albumIndex) {
    AlbumIndex = albumIndex;
    // Albums that arrive while the radio plays leave it playing.
    if (IsInMusicPlayerMode) Stop();
    if (!HasAlbums()) co_return;
    const JsonArray* tracks = Tracks(AlbumIndex);
    // A count of 0 makes Step return before it picks a track.
    TrackCount = tracks ? static_cast<int>(tracks->size()) : 0;
    co_await SetAlbumImage(AlbumIndex);
}

Routine ChromwallMusicPlayer::SetAlbumImage(int index) {
    if (!HasAlbums() || index < 0 || index >= static_cast<int>(Albums->size())) co_return;
    // The two parts are joined as they are, so one of them has to carry the slash between them.
    const std::string address = m_musicUrl + (*Albums)[index].Text("front");
    LogInfo("{}", address);
    // Only the page image is hidden during the fetch; the other cover goes on showing its last
    // picture. The loop below turns both white again, whether or not a new cover came.
    if (AlbumPageImage) AlbumPageImage->SetColor(Color::Clear);
    ShowSpinner(true);
    Asset<Texture> cover;
    if (const Ref<CWVR_IO> storage = CWVR_IO::Instance()) cover = co_await storage->GetOnlineTexture(address);
    // A cover that cannot be fetched leaves the last one in place.
    for (UIImage* image : {AlbumCover.Get(), AlbumPageImage.Get()}) {
        if (!image) continue;
        if (cover) image->SetTexture(cover);
        image->SetColor(Color::White);
    }
    ShowSpinner(false);
}

// Changes neither AlbumIndex nor the stream, so the current track plays on while the player leafs
// through covers. The empty list is ruled out first, so Wrap is never given a count of 0.
void ChromwallMusicPlayer::Browse(int step) {
    IsInMusicPlayerMode = true;
    if (!HasAlbums()) return;
    BrowseAlbumIndex = Helpers::Wrap(BrowseAlbumIndex + step, static_cast<int>(Albums->size()));
    Run(SetAlbumImage(BrowseAlbumIndex));
}

void ChromwallMusicPlayer::PlayAlbum() {
    IsInMusicPlayerMode = true;
    if (!HasAlbums()) return;
    if (Menu) Menu->SetMenu("BoomboxMain");
    // PlayAsync below reads AlbumIndex, so this relies on Run carrying SetAlbum to its first wait
    // before it returns.
    Run(SetAlbum(BrowseAlbumIndex));
    SongIndex = 0;
    wasStoppedByUser = true;
    PlayAsync();
}

void ChromwallMusicPlayer::Play() {
    IsInMusicPlayerMode = true;
    wasStoppedByUser = true;
    PlayAsync();
}

// Stops a running track without setting wasStoppedByUser itself, so a caller must set it
// beforehand; otherwise that stop would look like the end of a track and step on.
void ChromwallMusicPlayer::PlayAsync() {
    IsInMusicPlayerMode = true;
    ShowSpinner(true);
    if (!CWVR_Platform_Base::IsConnectedToInternet) {
        if (Menu) Menu->SetMenu("ErrorConnecting");
        return;
    }
    if (m_StreamPlayer->IsPlaying()) m_StreamPlayer->Stop();
    // Cleared after the stop above and before the new track starts, so the next stop counts as
    // that track's own end unless someone sets the flag again.
    wasStoppedByUser = false;
    // Without an album, or with a track that is no record of a name and an address, there is nothing to play.
    const JsonArray* tracks = Tracks(AlbumIndex);
    const JsonObject* track = tracks && SongIndex >= 0 && SongIndex < static_cast<int>(tracks->size())
                                  ? (*tracks)[SongIndex].As<JsonObject>()
                                  : nullptr;
    if (!track || track->Text("url").empty()) {
        ShowSpinner(false);
        return;
    }
    UpdateUI();
    const std::string url = track->Text("url");
    LogInfo("{}", url);
    LogInfo("The track playing is {}", url);
    m_StreamPlayer->Address = m_musicUrl + url;
    m_StreamPlayer->Play();
    ShowSpinner(false);
}

void ChromwallMusicPlayer::UpdateUI() {
    if (!HasAlbums() || AlbumIndex >= static_cast<int>(Albums->size())) return;
    const JsonObject& album = (*Albums)[AlbumIndex];
    if (ArtistName) ArtistName->SetText(album.Text("artist"));
    if (AlbumName) AlbumName->SetText(album.Text("album"));
    // SongIndex counts from 0 and the label from 1: index 0 shows as "1.".
    if (TrackNumber) TrackNumber->SetText(fmt::format("{}.", SongIndex + 1));
    const JsonArray* tracks = Tracks(AlbumIndex);
    const JsonObject* track =
        tracks && SongIndex < static_cast<int>(tracks->size()) ? (*tracks)[SongIndex].As<JsonObject>() : nullptr;
    if (TrackName) TrackName->SetText(track ? track->Text("name") : "");
}

void ChromwallMusicPlayer::Step(int step) {
    IsInMusicPlayerMode = true;
    // A delayed start or a cover on its way gives way to the newest choice.
    StopRoutines();
    if (TrackCount <= 0) return;
    // With 12 tracks, a step on from index 11 hands Wrap 12, and a step back from 0 hands it -1.
    SongIndex = Helpers::Wrap(SongIndex + step, TrackCount);
    UpdateUI();
    // The label changes at once, the sound a second later. Three quick presses from index 0 of a
    // longer album show tracks 2, 3 and 4, but only the last starts, since each press ends the
    // start before it. The handle lets SetModeMusic cancel this start alone.
    m_delayedStart = Run(DelayPlay());
}

Routine ChromwallMusicPlayer::DelayPlay() {
    co_await Seconds(StepDelaySeconds);
    if (m_StreamPlayer->IsPlaying()) Stop();
    IsInMusicPlayerMode = true;
    wasStoppedByUser = true;
    PlayAsync();
}

void ChromwallMusicPlayer::Stop() {
    IsInMusicPlayerMode = true;
    // When nothing plays, wasStoppedByUser keeps its value, though the mode has already changed.
    if (!m_StreamPlayer || !m_StreamPlayer->IsPlaying()) return;
    wasStoppedByUser = true;
    m_StreamPlayer->Stop();
}

// The radio takes the stream: a track that was about to start must not take it back a moment later.
void ChromwallMusicPlayer::SetModeMusic(bool enabled) {
    IsInMusicPlayerMode = enabled;
    if (enabled) return;
    // Still holds if browsing sets the mode again while the radio plays: a stop then does not
    // advance the album until PlayAsync has cleared the flag.
    wasStoppedByUser = true;
    m_delayedStart.Stop();
}

void ChromwallMusicPlayer::PlaybackStopped() {
    if (IsInMusicPlayerMode && !wasStoppedByUser) NextTrack();
}

// Moves the slider only. The stream and the stored value follow through the slider's change event,
// so without a slider nothing happens.
void ChromwallMusicPlayer::SetVolume(float volume) {
    if (VolumeSlider) VolumeSlider->SetValue(volume);
}

void SetBoomboxVolume(StreamPlayer* stream, float volume) {
    // The value is stored even when there is no stream yet to apply it to.
    if (stream) stream->Volume = volume;
    Prefs().SetFloat("Boombox_Volume", volume);
}

void ChromwallMusicPlayer::VolumeSliderChanged(float value) {
    SetBoomboxVolume(m_StreamPlayer, value);
}

void ChromwallMusicPlayer::ShowSpinner(bool shown) {
    if (LoadingSpinner) LoadingSpinner->SetActive(shown);
}

REGISTER_COMPONENT(ChromwallMusicPlayer);

}  // namespace cw
