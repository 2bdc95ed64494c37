#pragma once

#include "online/backend/backend_client.h"
#include "platform/scene/component.h"

namespace cw {

class Animator;
class PushButton;
class UIButton;
class UIButtonStyle;
class UIImage;
class UIMenu;
class UIText;

/// The tile that shows one shared artwork: who made it, where, its likes and its thumbnail.
class CommunityArtworkItem : public Component {
public:
    Ref<UIText> ArtistText;
    Ref<UIImage> ThumbnailImage;
    Ref<UIText> LikeCountText;
    Ref<Object> LikesPanel;  ///< The heart and the count, hidden while the tile shows nothing.
    Ref<UIText> LevelNameText;
    Ref<cw::Animator> m_Animator;  ///< "Animator" in scenes: waits with the tile, and shows a thumbnail that came.

    static void Describe(TypeInfo<CommunityArtworkItem>& type);

    /// Fetches its thumbnail anew with `loadThumbnail`; keeps the one it shows otherwise.
    void SetData(const Document& artworkData, bool loadThumbnail);
    const Document& GetData() const { return m_ArtworkData; }
    bool IsEmpty() const { return m_ArtworkData.Members().empty(); }

private:
    void OnWake() override;
    void OnUpdate() override;
    Routine FetchThumbnail(std::string url);

    Document m_ArtworkData;
    RoutineHandle m_fetch;
    bool isColorLerping = false;
    float colorLerpAmount = 0;
};

/// The phone's page of the gallery, one artwork at a time, newest first: paging, likes, deleting one's own, and
/// playing.
class CommunityArtwork : public Component, public SceneWide<CommunityArtwork> {
public:
    using Artwork = ArtworkName;

    Ref<CommunityArtworkItem> ArtworkItem;
    Ref<UIButtonStyle> OnBtnStyle;
    Ref<UIButtonStyle> DefaultBtnStyle;
    Ref<PushButton> NextButton, PrevButton, DeleteButton, LikeButton, PlayButton;
    Ref<UIMenu> Menu;
    Ref<Object> RootUI;
    Ref<Object> EmptyNotice;  ///< Shown while the tile has nothing to show.
    int index = 0;
    int NumberOfItemsPerPage = 1;

    static void Describe(TypeInfo<CommunityArtwork>& type);

    void NextArtwork();
    void PrevArtwork();
    void LikeClicked();
    void DeleteClicked();
    void Play();
    void Back();
    static bool HasAlreadyLikedArtwork(const CommunityArtworkItem& item);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnEntries(const Documents& entries);
    Routine PageLoad();
    Routine LikeToggle();
    Routine DeleteArtwork();
    void ShowState();

    Ref<UIButton> LikeUIButton;
};

/// Where the gallery keeps an artwork's thumbnail.
std::string ThumbnailUrl(const Document& artwork);
/// Whether a document names an artwork with everything that the gallery needs.
bool IsWholeArtwork(const Document& document);
/// The like toggle's change: the player's name is added to "Likes", or taken out once, and "LikeCount" follows.
Document ToggleLike(Document artwork, const std::string& username);

}  // namespace cw
