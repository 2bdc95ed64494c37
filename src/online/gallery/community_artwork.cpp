#include "online/gallery/community_artwork.h"

#include "artwork/storage/storage.h"
#include "online/backend/platform_identity.h"
#include "platform/animation/animator.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/push_button.h"
#include "platform/ui/text.h"
#include "player/feedback/haptic_helper.h"
#include "player/menus/ui_button.h"
#include "player/menus/ui_menu.h"
#include "player/phone/phone_reports.h"
#include "player/shared/helpers.h"

namespace cw {
namespace {

constexpr float FadeSeconds = 1;

const JsonArray* Likes(const Document& artwork) {
    const Json* likes = artwork.Find("Likes");
    return likes ? likes->As<JsonArray>() : nullptr;
}

ArtworkName NameOf(const Document& artwork) {
    return {.Username = artwork.Text("Username"),
            .UserID = artwork.Has("UserID") ? artwork.Text("UserID") : "0",
            .Level = artwork.Text("Level"),
            .Timestamp = artwork.Text("Timestamp")};
}

}  // namespace

std::string ThumbnailUrl(const Document& artwork) {
    return ChromwallMongoDB::Instance()->GetRootUrl(NameOf(artwork)) + "Thumbnail.jpg";
}

bool IsWholeArtwork(const Document& document) {
    return std::ranges::all_of(std::initializer_list<std::string_view>{"Username", "Level", "Timestamp"},
                               [&](std::string_view key) { return !document.Text(key).empty(); });
}

Document ToggleLike(Document artwork, const std::string& username) {
    std::vector<std::string> names;
    if (const JsonArray* likes = Likes(artwork)) {
        for (const Json& like : *likes) names.push_back(like.Text());
    }
    if (const auto mine = std::ranges::find(names, username); mine != names.end()) {
        names.erase(mine);
    } else {
        names.push_back(username);
    }
    artwork.Set("Likes", JsonArray(names.begin(), names.end()));
    artwork.Set("LikeCount", static_cast<int64_t>(names.size()));
    return artwork;
}

void CommunityArtworkItem::Describe(TypeInfo<CommunityArtworkItem>& type) {
    type.Field("ArtistText", &CommunityArtworkItem::ArtistText)
        .Field("ThumbnailImage", &CommunityArtworkItem::ThumbnailImage)
        .Field("LikeCountText", &CommunityArtworkItem::LikeCountText)
        .Field("LikesPanel", &CommunityArtworkItem::LikesPanel)
        .Field("LevelNameText", &CommunityArtworkItem::LevelNameText)
        .Field("Animator", &CommunityArtworkItem::m_Animator);
}

void CommunityArtworkItem::OnWake() {
    for (UIText* text : {ArtistText.Get(), LevelNameText.Get(), LikeCountText.Get()}) text->SetText("");
    if (LikesPanel) LikesPanel->SetActive(false);
}

void CommunityArtworkItem::SetData(const Document& artworkData, bool loadThumbnail) {
    m_ArtworkData = artworkData;
    ArtistText->SetText(artworkData.Text("Username"));
    LevelNameText->SetTerm(Helpers::GetFormattedSceneName(artworkData.Text("Level")));
    const JsonArray* likes = Likes(artworkData);
    LikeCountText->SetText(fmt::to_string(likes ? likes->size() : 0));
    if (LikesPanel) LikesPanel->SetActive(!IsEmpty());
    if (!loadThumbnail) return;

    m_fetch.Stop();
    if (m_Animator) m_Animator->Play("CommunityArtworkItemDefault");
    ThumbnailImage->SetTexture(nullptr);
    ThumbnailImage->SetColor(Color::Black);
    isColorLerping = false;
    if (IsEmpty()) return LikeCountText->SetText("");
    // The last artwork asked for is the one whose picture must end up on the tile.
    m_fetch = Run(FetchThumbnail(ThumbnailUrl(artworkData)));
}

Routine CommunityArtworkItem::FetchThumbnail(std::string url) {
    const Asset<Texture> picture = co_await CWVR_IO::Instance()->GetOnlineTexture(url);
    if (!picture) {
        LogInfo("Error loading image {}", url);
        co_return;
    }
    ThumbnailImage->SetTexture(picture);
    isColorLerping = true;
    colorLerpAmount = 0;
    if (m_Animator) m_Animator->Play("CommunityArtworkItem");
}

void CommunityArtworkItem::OnUpdate() {
    if (!isColorLerping) return;
    colorLerpAmount = std::min(1.0f, colorLerpAmount + DeltaTime() / FadeSeconds);
    ThumbnailImage->SetColor(Lerp(Color::Black, Color::White, colorLerpAmount));
    if (colorLerpAmount >= 1) {
        isColorLerping = false;
        colorLerpAmount = 0;
    }
}

void CommunityArtwork::Describe(TypeInfo<CommunityArtwork>& type) {
    type.Field("ArtworkItem", &CommunityArtwork::ArtworkItem)
        .Field("OnBtnStyle", &CommunityArtwork::OnBtnStyle)
        .Field("DefaultBtnStyle", &CommunityArtwork::DefaultBtnStyle)
        .Field("NextButton", &CommunityArtwork::NextButton)
        .Field("PrevButton", &CommunityArtwork::PrevButton)
        .Field("DeleteButton", &CommunityArtwork::DeleteButton)
        .Field("LikeButton", &CommunityArtwork::LikeButton)
        .Field("PlayButton", &CommunityArtwork::PlayButton)
        .Field("Menu", &CommunityArtwork::Menu)
        .Field("RootUI", &CommunityArtwork::RootUI)
        .Field("EmptyNotice", &CommunityArtwork::EmptyNotice)
        .Field("NumberOfItemsPerPage", &CommunityArtwork::NumberOfItemsPerPage)
        .Operation("NextArtwork", &CommunityArtwork::NextArtwork)
        .Operation("PrevArtwork", &CommunityArtwork::PrevArtwork)
        .Operation("LikeClicked", &CommunityArtwork::LikeClicked)
        .Operation("DeleteClicked", &CommunityArtwork::DeleteClicked)
        .Operation("Play", &CommunityArtwork::Play)
        .Operation("Back", &CommunityArtwork::Back);
}

void CommunityArtwork::OnWake() {
    // Nothing is said about an empty gallery before it has been read.
    if (EmptyNotice) EmptyNotice->SetActive(false);
    LikeUIButton = LikeButton->Owner().Get<UIButton>();
    LikeButton->OnClick.Add(this, &CommunityArtwork::LikeClicked);
    DeleteButton->OnClick.Add(this, &CommunityArtwork::DeleteClicked);
    ChromwallMongoDB::OnGetArtworkEntriesComplete.Add(this, &CommunityArtwork::OnEntries);
    ChromwallMongoDB::OnGetArtworkSingleComplete.Add(this, [this](const Document& artwork) {
        LogInfo("Single artwork complete");
        LogInfo("{} {}", artwork.Text("Username"), artwork.Text("Likes"));
        ArtworkItem->SetData(artwork, true);
    });
}

void CommunityArtwork::OnEnable() {
    Back();
    // The gallery moves on while the phone is put away.
    Run(PageLoad());
}

void CommunityArtwork::OnDestroy() {
    ChromwallMongoDB::OnGetArtworkEntriesComplete.Remove(this);
    ChromwallMongoDB::OnGetArtworkSingleComplete.Remove(this);
}

void CommunityArtwork::Back() {
    if (RootUI) RootUI->SetActive(true);
}

void CommunityArtwork::OnEntries(const Documents& entries) {
    for (const Document& entry : entries) {
        if (IsWholeArtwork(entry)) ArtworkItem->SetData(entry, true);
    }
}

Routine CommunityArtwork::PageLoad() {
    const int page = index;
    const std::optional<Documents> entries = co_await ChromwallMongoDB::GetArtworkEntries(page, NumberOfItemsPerPage);
    // A page past the last keeps the tile as it was; so does a read that failed, and the player can try again.
    if (!entries) LogInfo("The gallery could not be read");
    ShowState();
}

void CommunityArtwork::ShowState() {
    const bool empty = ArtworkItem->IsEmpty();
    const Document& shown = ArtworkItem->GetData();
    LikeUIButton->Style = HasAlreadyLikedArtwork(*ArtworkItem) ? OnBtnStyle : DefaultBtnStyle;
    LikeUIButton->UpdateStyle();
    DeleteButton->Owner().SetActive(!empty && shown.Has("UserID") &&
                                    shown.Text("UserID") == CWVR_Platform_Base::UniqueID);
    for (PushButton* button : {LikeButton.Get(), PlayButton.Get()}) button->Interactable = !empty;
    PrevButton->Interactable = index > 0;
    if (EmptyNotice) EmptyNotice->SetActive(empty);
}

void CommunityArtwork::NextArtwork() {
    index += NumberOfItemsPerPage;
    Run(PageLoad());
    PrevButton->Interactable = true;
}

void CommunityArtwork::PrevArtwork() {
    if (index <= 0) {
        PrevButton->Interactable = false;
        return;
    }
    index -= NumberOfItemsPerPage;
    Run(PageLoad());
}

bool CommunityArtwork::HasAlreadyLikedArtwork(const CommunityArtworkItem& item) {
    const JsonArray* likes = Likes(item.GetData());
    return likes &&
           std::ranges::any_of(*likes, [](const Json& like) { return like.Text() == CWVR_Platform_Base::Username; });
}

void CommunityArtwork::LikeClicked() {
    if (ArtworkItem->IsEmpty() || CWVR_Platform_Base::Username.empty()) return;
    Run(LikeToggle());
}

Routine CommunityArtwork::LikeToggle() {
    const bool liked = HasAlreadyLikedArtwork(*ArtworkItem);
    LikeUIButton->Style = liked ? DefaultBtnStyle : OnBtnStyle;
    LikeUIButton->UpdateStyle();
    const Document changed = ToggleLike(ArtworkItem->GetData(), CWVR_Platform_Base::Username);
    const bool stored = co_await ChromwallMongoDB::UpdateArtwork(changed);
    // What the tile shows is what the gallery holds.
    if (stored) ArtworkItem->SetData(changed, false);
    ShowState();
}

void CommunityArtwork::DeleteClicked() {
    if (ArtworkItem->IsEmpty()) return;
    LogInfo("Deleting data from cloud");
    HapticHelper::PlayBadClip(false);
    AskForConfirmation(*Menu, *this, [this](bool confirmed) {
        Menu->SetMenu(Owner().Get<UIMenuItem>());
        if (confirmed) Run(DeleteArtwork());
    });
}

Routine CommunityArtwork::DeleteArtwork() {
    LogInfo("Deleting artwork...");
    const bool deleted = co_await ChromwallMongoDB::DeleteArtwork(ArtworkItem->GetData());
    if (!deleted) Menu->SetMenu("DeleteFailed");
    // The next artwork moves into view, or the one before when this was the last.
    ArtworkItem->SetData({}, true);
    co_await PageLoad();
    if (ArtworkItem->IsEmpty() && index > 0) PrevArtwork();
}

void CommunityArtwork::Play() {
    if (ArtworkItem->IsEmpty()) return;
    Menu->SetMenu("Downloading");
    ChromwallMongoDB::Instance()->DownloadPlayArtwork(NameOf(ArtworkItem->GetData()));
}

REGISTER_COMPONENT(CommunityArtworkItem);
REGISTER_COMPONENT(CommunityArtwork);

}  // namespace cw
