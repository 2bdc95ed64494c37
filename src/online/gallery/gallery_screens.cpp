/*
 * Both screens wait for the backend client to exist, ask it for up to ten entries, keep those that
 * are whole artworks, and then load the thumbnails by address. The answer arrives through an event
 * that all readers share, not as the request's result, so `NextEntries` listens first and asks
 * second. `Gallery` fills its pictures one by one and is done. `LobbyTV` keeps looping over the
 * list that it got at the start, so artworks shared later do not appear in it.
 */
#include "online/gallery/gallery_screens.h"

#include <fmt/chrono.h>

#include "artwork/storage/storage.h"
#include "online/gallery/community_artwork.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/shared/helpers.h"

namespace cw {
namespace {

constexpr int LatestCount = 10;

/// The first answer to anyone's read of the gallery, as the screens take it; nothing when its own read failed first.
Task<Documents> NextEntries(Component& listener) {
    std::optional<Documents> heard;
    // Later answers can come while this one is still being waited for; the check keeps the first.
    // The listener must be in place before the request starts, or a quick answer would be missed.
    // It refers to the local `heard`, so it has to be removed before this routine ends.
    ChromwallMongoDB::OnGetArtworkEntriesComplete.Add(&listener, [&heard](const Documents& entries) {
        if (!heard) heard = entries;
    });
    const auto asked = std::make_shared<bool>(false);
    listener.Run([](std::shared_ptr<bool> done) -> Routine {
        co_await ChromwallMongoDB::GetArtworkEntries(0, LatestCount);
        *done = true;
    }(asked));
    // The flag ends the wait when the request is over and no answer was heard; waiting for `heard`
    // alone could then last forever.
    co_await Until([&] { return heard.has_value() || *asked; });
    if (!heard) heard.emplace();
    ChromwallMongoDB::OnGetArtworkEntriesComplete.Remove(&listener);
    Documents whole;
    for (Document& entry : *heard) {
        if (IsWholeArtwork(entry)) whole.push_back(std::move(entry));
    }
    co_return whole;
}

}  // namespace

std::string ClockText(const std::tm& time) {
    // Hour 0 reads 12 AM, hour 12 reads 12 PM, and 13:05 becomes 1:05 PM.
    const int hour = time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12;
    return fmt::format("{}:{:02} {}", hour, time.tm_min, time.tm_hour < 12 ? "AM" : "PM");
}

void Gallery::Describe(TypeInfo<Gallery>& type) {
    type.Field("Pictures", &Gallery::Pictures);
}

Routine Gallery::ComeAlive() {
    co_await Until([] { return ChromwallMongoDB::Instance() != nullptr; });
    m_ArtworkEntries = co_await NextEntries(*this);
    co_await LoadPictures();
}

Routine Gallery::LoadPictures() {
    for (size_t i = 0; i < Pictures.size() && i < m_ArtworkEntries.size(); ++i) {
        const Asset<Texture> picture =
            co_await CWVR_IO::Instance()->GetOnlineTexture(ThumbnailUrl(m_ArtworkEntries[i]));
        // The object may have gone during the wait, so it is checked afterwards; a picture that
        // did not come leaves the material as it was.
        if (!picture || !Pictures[i]) continue;
        if (MeshRenderer* renderer = Pictures[i]->Get<MeshRenderer>())
            renderer->OwnMaterial().SetTexture("_PicTex", picture);
    }
}

void LobbyTV::Describe(TypeInfo<LobbyTV>& type) {
    type.Field("TVBackgroundImage", &LobbyTV::TVBackgroundImage)
        .Field("Username", &LobbyTV::Username)
        .Field("TimeText", &LobbyTV::TimeText)
        .Field("TimeBetweenImages", &LobbyTV::TimeBetweenImages)
        .Field("FadeSpeed", &LobbyTV::FadeSpeed);
}

Routine LobbyTV::ComeAlive() {
    SetAlpha(0);
    co_await Until([] { return ChromwallMongoDB::Instance() != nullptr; });
    m_ArtworkEntries = co_await NextEntries(*this);
    co_await Slideshow();
}

void LobbyTV::SetAlpha(float alpha) {
    currentAlpha = std::clamp(alpha, 0.0f, 1.0f);
    TVBackgroundImage->SetColor(Color::From({1, 1, 1, currentAlpha}));
}

Routine LobbyTV::Slideshow() {
    while (true) {
        Username->SetText("");
        while (currentAlpha > 0) {
            SetAlpha(currentAlpha - DeltaTime() * FadeSpeed);
            co_await EndOfFrame();
        }
        // Hidden during the load, so that the change of picture is not seen. Without entries the
        // image stays hidden and the loop ends, which also keeps `index` from reaching into an
        // empty list.
        TVBackgroundImage->Owner().SetActive(false);
        if (m_ArtworkEntries.empty()) co_return;

        const Document& entry = m_ArtworkEntries[index];
        if (const Asset<Texture> picture = co_await CWVR_IO::Instance()->GetOnlineTexture(ThumbnailUrl(entry))) {
            TVBackgroundImage->SetTexture(picture);
        }
        co_await EndOfFrame();
        TVBackgroundImage->Owner().SetActive(true);
        while (currentAlpha < 1) {
            SetAlpha(currentAlpha + DeltaTime() * FadeSpeed);
            co_await EndOfFrame();
        }
        Username->SetText(entry.Text("Username"));
        const std::time_t now = std::chrono::system_clock::to_time_t(World::Current().GetClock().CalendarTime());
        TimeText->SetText(ClockText(fmt::localtime(now)));
        co_await Seconds(TimeBetweenImages);
        index = Helpers::Wrap(index + 1, static_cast<int>(m_ArtworkEntries.size()));
    }
}

REGISTER_COMPONENT(Gallery);
REGISTER_COMPONENT(LobbyTV);

}  // namespace cw
