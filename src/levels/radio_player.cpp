/*
 * Fetches the list of stations from the backend, lets the player step through it and plays the
 * selected one on the shared stream player. Start-up waits for the backend and then subscribes to
 * the stream's events and the slider; each later enabling fetches the list again. Play only asks
 * for the stream: the title appears once OnPlaybackStarted arrives, while OnError stops the stream
 * and turns to the error page. Both handlers return early while the album player holds the stream,
 * so Step, Play and Stop first switch its music mode off.
 */
#include "levels/radio_player.h"

#include "levels/album_player.h"
#include "online/backend/backend_client.h"
#include "online/backend/platform_identity.h"
#include "platform/audio/stream_player.h"
#include "platform/scene/type_info.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player/menus/ui_menu.h"
#include "player/shared/helpers.h"

namespace cw {
namespace {

// Serves twice: as the slider's value when no volume is saved, and as the stream's own first
// volume.
constexpr float StartingVolume = 0.5f;

void TakeStreamFromAlbums() {
    if (const Ref<ChromwallMusicPlayer> albums = ChromwallMusicPlayer::Instance()) albums->SetModeMusic(false);
}

// The radio and the albums share one stream: what the album player holds is no station of the radio's.
bool AlbumsHoldTheStream() {
    const Ref<ChromwallMusicPlayer> albums = ChromwallMusicPlayer::Instance();
    return albums && albums->IsInMusicPlayerMode;
}

}  // namespace

void ChromwallRadioPlayer::Describe(TypeInfo<ChromwallRadioPlayer>& type) {
    type.Field("VolumeSlider", &ChromwallRadioPlayer::VolumeSlider)
        .Field("BoomboxMenu", &ChromwallRadioPlayer::BoomboxMenu)
        .Field("LoadingSpinner", &ChromwallRadioPlayer::LoadingSpinner)
        .Field("TitleText", &ChromwallRadioPlayer::TitleText)
        .Field("GenreText", &ChromwallRadioPlayer::GenreText)
        .Field("CurrentlyPlayingTitleText", &ChromwallRadioPlayer::CurrentlyPlayingTitleText)
        .Operation("NextStream", &ChromwallRadioPlayer::NextStream)
        .Operation("PrevStream", &ChromwallRadioPlayer::PrevStream)
        .Operation("Play", &ChromwallRadioPlayer::Play)
        .Operation("Pause", &ChromwallRadioPlayer::Pause)
        .Operation("Resume", &ChromwallRadioPlayer::Resume)
        .Operation("Stop", &ChromwallRadioPlayer::Stop)
        .Operation("SetVolume", &ChromwallRadioPlayer::SetVolume);
}

// Until the wait below ends, m_StreamPlayer is null, which is why the methods that use it test it
// first.
Routine ChromwallRadioPlayer::ComeAlive() {
    if (LoadingSpinner) LoadingSpinner->SetActive(false);
    co_await Until([] { return !!ChromwallMongoDB::Instance(); });
    m_StreamPlayer = &Service<StreamPlayer>();
    m_StreamPlayer->OnPlaybackStarted.Add(this, &ChromwallRadioPlayer::OnPlaybackStarted);
    m_StreamPlayer->OnError.Add(this, &ChromwallRadioPlayer::OnError);
    if (VolumeSlider) VolumeSlider->OnValueChanged.Add(this, &ChromwallRadioPlayer::VolumeSliderChanged);
    // Only from here on does OnEnable fetch. An enabling before this point would ask a backend
    // that may not exist yet, and the call below makes up for it.
    m_cameAlive = true;
    Run(CheckInternetConnectionAndProceed(true));
    // This moves the slider only. The stream's volume is set after it, so that a change which the
    // slider reports on the way does not last.
    SetVolume(Prefs().GetFloat("Boombox_Volume", StartingVolume));
    // The stream starts at half volume whatever the slider shows, until the slider next moves.
    m_StreamPlayer->Volume = StartingVolume;
    ShowPlaying(false);
}

// Shows the connecting page until the check moves on, either to the albums page or to the error
// page.
void ChromwallRadioPlayer::OnEnable() {
    if (!m_cameAlive) return;
    GoTo("Connecting");
    Run(CheckInternetConnectionAndProceed(true));
}

// The stream outlives the level, but the station goes with the boombox.
void ChromwallRadioPlayer::OnDestroy() {
    if (m_StreamPlayer && m_StreamPlayer->IsPlaying()) m_StreamPlayer->Stop();
}

void ChromwallRadioPlayer::GoTo(std::string_view page) {
    if (BoomboxMenu) BoomboxMenu->SetMenu(page);
}

// The albums page follows even when the fetch brings no stations; the title then says that none
// were found. Without a connection the old list stays as it was.
Routine ChromwallRadioPlayer::CheckInternetConnectionAndProceed(bool refreshStations) {
    if (!CWVR_Platform_Base::IsConnectedToInternet) {
        GoTo("ErrorConnecting");
        co_return;
    }
    if (refreshStations) co_await GetStreamsFromDB();
    GoTo("BoomboxAlbums");
}

Routine ChromwallRadioPlayer::GetStreamsFromDB() {
    LogInfo("Chromwall Radio Player - Gathering streams...");
    // The whole list is replaced, so a pointer from GetCurrentStream must not be kept across a
    // fetch. HasStations treats a missing list and an empty one alike.
    m_RadioStreams = co_await ChromwallMongoDB::GetAsync("chromwall", "radiostreams", {}, 0, 100);
    UpdateStreamUI();
    LogInfo("Chromwall Radio Player - Finished gathering streams...");
}

// The index is wrapped on reading as well as on stepping: it is static and outlives the list it
// was chosen from, and a newer list may be shorter. The pointer leads into m_RadioStreams; it is
// null when there are no stations.
const JsonObject* ChromwallRadioPlayer::GetCurrentStream() const {
    if (!HasStations()) return nullptr;
    return &(*m_RadioStreams)[Helpers::Wrap(m_RadioStreamIndex, static_cast<int>(m_RadioStreams->size()))];
}

// Shows the selected station, which need not be the one on air: that one has its own text, set
// when playback starts.
void ChromwallRadioPlayer::UpdateStreamUI() {
    const JsonObject* station = GetCurrentStream();
    if (!station) {
        if (TitleText) TitleText->SetTerm("No Streams found");
        if (GenreText) GenreText->SetText("");
        return;
    }
    if (TitleText) TitleText->SetText(station->Text("Title"));
    if (GenreText) GenreText->SetText(station->Text("Genre"));
}

// Changes the selection but starts nothing; the new station is heard only after Play. With no
// stations it returns before it touches the albums, so their mode stays on.
void ChromwallRadioPlayer::Step(int step) {
    if (!HasStations()) return;
    TakeStreamFromAlbums();
    m_RadioStreamIndex = Helpers::Wrap(m_RadioStreamIndex + step, static_cast<int>(m_RadioStreams->size()));
    UpdateStreamUI();
}

void ChromwallRadioPlayer::Play() {
    // Without a station there is nothing to connect to, and nothing to wait for.
    const JsonObject* station = GetCurrentStream();
    if (!station || !m_StreamPlayer) return;
    // The album mode must be off before the stream starts. Otherwise OnPlaybackStarted and OnError
    // would take the event for an album track's and return, and the spinner would keep turning.
    TakeStreamFromAlbums();
    if (m_StreamPlayer->IsPlaying()) m_StreamPlayer->Stop();
    LogInfo("Playing stream : {}", station->Text("Title"));
    m_StreamPlayer->Address = station->Text("Url");
    // The spinner stays until OnPlaybackStarted or OnError hides it.
    if (LoadingSpinner) LoadingSpinner->SetActive(true);
    ShowPlaying(false);
    m_StreamPlayer->Play();
}

void ChromwallRadioPlayer::OnPlaybackStarted(const std::string& /*name*/) {
    LogInfo("PLAYBACK STARTED");
    // An album track that starts on the shared stream is no station on air.
    if (AlbumsHoldTheStream()) return;
    if (LoadingSpinner) LoadingSpinner->SetActive(false);
    const JsonObject* station = GetCurrentStream();
    ShowPlaying(true);
    // The list may have been fetched again since Play and come back empty, so the station is
    // tested once more; without one the title is blank.
    if (CurrentlyPlayingTitleText) CurrentlyPlayingTitleText->SetText(station ? station->Text("Title") : "");
    Prefs().SetInt("Boombox_Stream", m_RadioStreamIndex);
}

void ChromwallRadioPlayer::Pause(bool pause) {
    if (m_StreamPlayer) m_StreamPlayer->Pause(pause);
}

// Calls the stream player's Play and not this class's own, so the address stays as it is and the
// albums keep the stream if they hold it.
void ChromwallRadioPlayer::Resume() {
    if (m_StreamPlayer) m_StreamPlayer->Play();
}

// Ends the album mode too, so it also silences an album track on the shared stream.
void ChromwallRadioPlayer::Stop() {
    TakeStreamFromAlbums();
    if (m_StreamPlayer) m_StreamPlayer->Stop();
    ShowPlaying(false);
    if (CurrentlyPlayingTitleText) CurrentlyPlayingTitleText->SetText("");
}

// A paused station is not playing, so that focus coming back does not undo the player's own pause.
bool ChromwallRadioPlayer::IsPlaying() const {
    return m_StreamPlayer && m_StreamPlayer->IsPlaying() && !m_StreamPlayer->IsPaused();
}

void ChromwallRadioPlayer::OnError(const std::string& name, const std::string& error) {
    // A track that fails is the album player's to get past.
    if (AlbumsHoldTheStream()) return;
    LogWarning("The stream {} failed: {}", name, error);
    // Stop also hides and clears the title of the station that failed.
    Stop();
    if (LoadingSpinner) LoadingSpinner->SetActive(false);
    const UIMenuItem* page = BoomboxMenu ? BoomboxMenu->GetCurrentMenuItem() : nullptr;
    // The page is changed only if it is not already the error page, so a run of failures does not
    // open it again each time.
    if (!page || page->Name != "ErrorConnecting") GoTo("ErrorConnecting");
}

// Works through the slider: the stream follows when the slider reports its change to
// VolumeSliderChanged. Without a slider nothing happens.
void ChromwallRadioPlayer::SetVolume(float volume) {
    if (VolumeSlider) VolumeSlider->SetValue(volume);
}

void ChromwallRadioPlayer::VolumeSliderChanged(float value) {
    SetBoomboxVolume(m_StreamPlayer, value);
}

void ChromwallRadioPlayer::ShowPlaying(bool shown) {
    if (CurrentlyPlayingTitleText) CurrentlyPlayingTitleText->Owner().SetActive(shown);
}

REGISTER_COMPONENT(ChromwallRadioPlayer);

}  // namespace cw
