#pragma once

#include <ctime>

#include "online/backend/backend_client.h"
#include "platform/scene/component.h"

namespace cw {

class UIImage;
class UIText;

/// The thumbnails of the latest shared artworks on a row of pictures in a level, once.
class Gallery : public Component {
public:
    std::vector<Ref<Object>> Pictures;  ///< Each with a renderer whose material shows a picture.

    static void Describe(TypeInfo<Gallery>& type);

private:
    void OnStart() override { Run(ComeAlive()); }
    Routine ComeAlive();
    Routine LoadPictures();

    Documents m_ArtworkEntries;
};

/// A screen that shows the latest shared artworks one after another, fading between them, with the sharer's name and
/// the time of day.
class LobbyTV : public Component {
public:
    Ref<UIImage> TVBackgroundImage;
    Ref<UIText> Username;
    Ref<UIText> TimeText;
    float TimeBetweenImages = 5;
    float FadeSpeed = 1;

    static void Describe(TypeInfo<LobbyTV>& type);

    int Index() const { return index; }

private:
    void OnStart() override { Run(ComeAlive()); }
    Routine ComeAlive();
    Routine Slideshow();
    void SetAlpha(float alpha);

    Documents m_ArtworkEntries;
    int index = 0;
    float currentAlpha = 0;
};

/// "9:05 PM".
std::string ClockText(const std::tm& time);

}  // namespace cw
