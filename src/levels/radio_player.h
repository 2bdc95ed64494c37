#pragma once

#include "platform/formats/json.h"
#include "platform/scene/component.h"

namespace cw {

class Slider;
class StreamPlayer;
class UIMenu;
class UIText;

/// The boombox's radio: steps through the stations that the backend lists and plays them on the stream it shares
/// with the album player. The rig pauses it while the headset is out of focus.
class ChromwallRadioPlayer : public Component, public SceneWide<ChromwallRadioPlayer> {
public:
    static inline int m_RadioStreamIndex = 0;  ///< Survives the change of level.
    std::optional<std::vector<JsonObject>> m_RadioStreams;
    Ref<Slider> VolumeSlider;
    Ref<UIMenu> BoomboxMenu;
    Ref<Object> LoadingSpinner;
    Ref<UIText> TitleText, GenreText, CurrentlyPlayingTitleText;

    static void Describe(TypeInfo<ChromwallRadioPlayer>& type);

    void NextStream() { Step(+1); }
    void PrevStream() { Step(-1); }
    void Play();
    void Pause(bool pause);
    void Resume();
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float volume);
    /// The selected station, if there is one.
    const JsonObject* GetCurrentStream() const;
    void UpdateStreamUI();

private:
    void OnStart() override { Run(ComeAlive()); }
    void OnEnable() override;
    void OnDestroy() override;

    Routine ComeAlive();
    Routine CheckInternetConnectionAndProceed(bool refreshStations);
    Routine GetStreamsFromDB();
    void Step(int step);
    void VolumeSliderChanged(float value);
    void OnPlaybackStarted(const std::string& name);
    void OnError(const std::string& name, const std::string& error);
    void ShowPlaying(bool shown);
    bool HasStations() const { return m_RadioStreams && !m_RadioStreams->empty(); }
    void GoTo(std::string_view page);

    StreamPlayer* m_StreamPlayer = nullptr;
    bool m_cameAlive = false;
};

}  // namespace cw
