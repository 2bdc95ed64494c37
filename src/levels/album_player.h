#pragma once

#include "platform/formats/json.h"
#include "platform/scene/component.h"

namespace cw {

class Slider;
class StreamPlayer;
class UIImage;
class UIMenu;
class UIText;

/// What the volume slider of either boombox player does: the shared stream plays at `volume`, which is kept.
void SetBoomboxVolume(StreamPlayer* stream, float volume);

/// The boombox's album player: browses the albums that the backend lists, plays one from its first track, steps
/// between tracks and moves on by itself when a track ends. It shares the stream with the radio, which takes it by
/// clearing `IsInMusicPlayerMode`, so that a stop the radio causes never advances the album.
class ChromwallMusicPlayer : public Component, public SceneWide<ChromwallMusicPlayer> {
public:
    Ref<UIMenu> Menu;
    Ref<UIImage> AlbumCover;
    Ref<UIImage> AlbumPageImage;
    Ref<UIText> AlbumName, ArtistName, TrackNumber, TrackName;
    Ref<Object> LoadingSpinner;
    Ref<Slider> VolumeSlider;

    std::optional<std::vector<JsonObject>> Albums;  ///< None after a failed fetch.
    int AlbumIndex = 0;
    int BrowseAlbumIndex = 0;
    int SongIndex = 0;
    int TrackCount = 0;
    bool IsInMusicPlayerMode = true;
    bool wasStoppedByUser = false;

    static void Describe(TypeInfo<ChromwallMusicPlayer>& type);

    void NextAlbum() { Browse(+1); }
    void PrevAlbum() { Browse(-1); }
    void PlayAlbum();
    void Play();
    void Stop();
    void NextTrack() { Step(+1); }
    void PrevTrack() { Step(-1); }
    void SetModeMusic(bool enabled);
    /// What happens when the stream stops: the next track, unless someone asked for the stop.
    void PlaybackStopped();
    void SetVolume(float volume);
    void PlayAsync();
    void UpdateUI();

private:
    void OnStart() override { Run(ComeAlive()); }
    void OnDestroy() override;

    Routine ComeAlive();
    Routine GetMusicAlbums();
    Routine SetAlbum(int albumIndex);
    Routine SetAlbumImage(int index);
    Routine DelayPlay();
    void Browse(int step);
    void Step(int step);
    void VolumeSliderChanged(float value);
    void ShowSpinner(bool shown);
    /// The album's tracks, when it has a list of them.
    const JsonArray* Tracks(int album) const;
    bool HasAlbums() const { return Albums && !Albums->empty(); }

    StreamPlayer* m_StreamPlayer = nullptr;
    std::string m_musicUrl;
    RoutineHandle m_delayedStart;  ///< The next track, a second after a step.
};

}  // namespace cw
