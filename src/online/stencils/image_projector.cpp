/*
 * Shows thumbnails on the phone's screen to browse, and projects the full picture of the chosen
 * one on the wall, where it can be stamped or made a mask for the spray. Two loads run apart from
 * each other: `m_screenLoad` for the thumbnail, and `m_projectorLoad` for `texture`, which
 * preview, stamp and mask use. Unless locked, `OnUpdate` keeps `m_placement` on the spot that the
 * phone aims at, even while nothing is projected. `m_placedOn` remembers the surface, since a
 * placement counts for that one alone.
 */
#include "online/stencils/image_projector.h"

#include "artwork/storage/headset_storage.h"
#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/core/folders.h"
#include "platform/render/material.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/settings.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/web/web_request.h"
#include "player/input/controller.h"
#include "player/menus/ui_button.h"
#include "player/phone/phone.h"
#include "player/rig/player.h"
#include "player/shared/helpers.h"

namespace cw {
namespace {

constexpr float NearMetres = 0.1f, FarMetres = 5;
constexpr float RayStartMetres = 1;

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

// "walls/cat.png" gives "walls/cat_thumbnail.jpg"; an address without ".png" stays as it is.
std::string ThumbnailAddress(std::string address) {
    return Replaced(std::move(address), ".png", "_thumbnail.jpg");
}

// The scale falls evenly from the slider's value at 0.1 metres or nearer to nothing at 5 metres or
// farther: halfway, at 2.55 metres, a slider at 2 gives 1.
float ProjectedScale(float distance, float sliderValue) {
    const float t = std::clamp(Remap(distance, NearMetres, FarMetres, 0, 1), 0.0f, 1.0f);
    return (1 - t) * sliderValue;
}

void ImageProjector::Describe(TypeInfo<ImageProjector>& type) {
    type.Field("Screen", &ImageProjector::Screen)
        .Field("AlphaSlider", &ImageProjector::AlphaSlider)
        .Field("AspectSlider", &ImageProjector::AspectSlider)
        .Field("ScaleSlider", &ImageProjector::ScaleSlider)
        .Field("OptionsPanel", &ImageProjector::OptionsPanel)
        .Field("ImageBrowser", &ImageProjector::ImageBrowser)
        .Field("LockButton", &ImageProjector::LockButton)
        .Field("UnockButton", &ImageProjector::UnockButton)
        .Field("Visuals", &ImageProjector::Visuals)
        .Field("Root", &ImageProjector::Root)
        .Field("EmptyNotice", &ImageProjector::EmptyNotice)
        .Field("ProjectingMarks", &ImageProjector::ProjectingMarks)
        .Field("PlacedButtons", &ImageProjector::PlacedButtons)
        .Field("AimHint", &ImageProjector::AimHint)
        .Field("OnWallMark", &ImageProjector::OnWallMark)
        .Field("UseHint", &ImageProjector::UseHint)
        .Field("StamperMaterial", &ImageProjector::StamperMaterial)
        .Field("PaintableLayer", &ImageProjector::PaintableLayer)
        .Operation("Next", &ImageProjector::Next)
        .Operation("Prev", &ImageProjector::Prev)
        .Operation("LoadImageOntoProjector", &ImageProjector::LoadImageOntoProjector)
        .Operation("StampTexture", &ImageProjector::StampTexture)
        .Operation("ToggleStencil", &ImageProjector::ToggleStencil)
        .Operation("EnableStencilInvert", &ImageProjector::EnableStencilInvert)
        .Operation("ShowOptions", &ImageProjector::ShowOptions)
        .Operation("SetLocked", &ImageProjector::SetLocked)
        .Operation("SetStealth", &ImageProjector::SetStealth);
}

void ImageProjector::OnWake() {
    m_placement.position = Vec2(0.5f);
    m_placement.scale = Vec2(1);
    m_referencePath = LocalPictureFolder("ReferenceImages");
    ShowOptions(false);
    SetLocked(false);
    ShowProjecting(m_IsProjecting);
    if (ScaleSlider) ScaleSlider->OnValueChanged.Add(this, &ImageProjector::ScaleValueChanged);
    // A new level has a new wall, on which the pictures still on their way have no business.
    Service<SceneLoader>().OnSceneLoaded.Add(this, [this] {
        m_screenLoad.Stop();
        m_projectorLoad.Stop();
    });
}

void ImageProjector::ShowProjecting(bool shown) const {
    for (const Ref<Object>& mark : ProjectingMarks) {
        if (mark) mark->SetActive(shown);
    }
}

void ImageProjector::OnDisable() {
    ShowProjecting(false);
    // The surface holds the preview, so it has to be taken off here or it would stay on the wall.
    if (PaintTexture* surface = StencilSurface()) {
        surface->SetupStencilPreview(false, texture, m_placement.position, m_placement.angle, m_placement.scale);
    }
}

Routine ImageProjector::GetOutlines() {
    Outlines = co_await ChromwallMongoDB::GetAsync("chromwall", "stencils");
    const std::string store = Service<Settings>().Get("StencilStoreUrl");
    for (const Document& outline : Outlines.value_or(Documents())) {
        if (outline.Text("filename").empty()) continue;
        const std::string address = store + EscapeUrlPath(outline.Text("category") + "/" + outline.Text("filename"));
        // The list holds thumbnails for the browsing screen; `FullSize` turns an address back when
        // its picture is projected.
        m_ImageList.push_back(ThumbnailAddress(address));
        LogInfo("{}", address);
    }
    // The player's own pictures are there without the gallery too.
    for (const Path& picture : ListLocalPictures(m_referencePath)) m_ImageList.push_back(picture.string());
    if (EmptyNotice) EmptyNotice->SetActive(m_ImageList.empty());
    if (!m_ImageList.empty()) m_screenLoad = Run(LoadImageAsync(m_ImageList[m_Index]));
}

std::string ImageProjector::FullSize(const std::string& address) const {
    // A picture of the player's own is projected from its own file, whatever its name.
    return address.starts_with("http") ? Replaced(address, "_thumbnail.jpg", ".png") : address;
}

void ImageProjector::Browse(int step) {
    if (m_ImageList.empty()) return;
    m_Index = Helpers::Wrap(m_Index + step, static_cast<int>(m_ImageList.size()));
    // The earlier load is stopped first; otherwise a slow one could finish last and put the wrong
    // picture on the screen.
    m_screenLoad.Stop();
    m_screenLoad = Run(LoadImageAsync(m_ImageList[m_Index]));
}

Routine ImageProjector::LoadImageAsync(std::string MediaUrl) {
    if (m_IsProjecting) {
        // Started before the wait below, so that the full picture does not have to wait for the
        // thumbnail. It has a handle of its own, which `Browse` does not stop, hence the stop
        // here.
        m_projectorLoad.Stop();
        m_projectorLoad = Run(LoadProjectorImageAsync2(FullSize(MediaUrl)));
    }
    const Asset<Texture> picture = co_await LoadPicture(MediaUrl);
    Screen->SetTexture(picture);
}

Routine ImageProjector::LoadProjectorImageAsync2(std::string MediaUrl) {
    const Asset<Texture> picture = co_await LoadPicture(MediaUrl);
    // A picture that did not come leaves the one before on the wall.
    if (picture) texture = picture;
}

// Switches projecting on or off. With an empty list it cannot be switched on, which also keeps
// `m_Index` from being used on a list without entries.
void ImageProjector::LoadImageOntoProjector() {
    if (m_IsProjecting) {
        m_IsProjecting = false;
        // `OnUpdate` no longer touches the preview once projecting is off, so it is cleared here.
        if (PaintTexture* surface = StencilSurface()) {
            surface->SetupStencilPreview(false, texture, m_placement.position, m_placement.angle, m_placement.scale);
        }
    } else if (!m_ImageList.empty()) {
        m_IsProjecting = true;
        m_projectorLoad.Stop();
        m_projectorLoad = Run(LoadProjectorImageAsync2(FullSize(m_ImageList[m_Index])));
    }
    ShowProjecting(m_IsProjecting);
}

void ImageProjector::ShowPlaced(bool placed) {
    for (const Ref<UIButton>& button : PlacedButtons) {
        if (button) button->SetLocked(!placed);
    }
    // The hint to aim appears when projecting without a placement on this wall; while nothing is
    // projected the other hint shows, placed or not.
    const bool waitsForAWall = m_IsProjecting && !placed;
    if (AimHint) AimHint->SetActive(waitsForAWall);
    if (UseHint) UseHint->SetActive(!waitsForAWall);
    if (OnWallMark) OnWallMark->SetActive(m_IsProjecting && placed);
}

void ImageProjector::OnUpdate() {
    PaintTexture* surface = StencilSurface();
    const Ref<Phone> phone = Phone::Instance();
    // Comes before the early return, so that the buttons are locked when there is no surface as
    // well.
    ShowPlaced(surface && m_placedOn.Get() == surface && texture);
    if (!surface || !phone) return;
    if (!m_IsLocked) {
        if (const auto aim = AimAtSurface(*phone->ProjectorTransform, RayStartMetres, PaintableLayer)) {
            PlaceAt(m_placement, *aim, Owner());
            // The height comes first, because the width is worked out from it: height 0.5 and
            // aspect 2 give a width of 1.
            m_placement.scale.y = ProjectedScale(aim->distance, ScaleSlider ? ScaleSlider->Value() : 1);
            m_placement.scale.x = m_placement.scale.y * m_placement.aspect;
            // Set on a hit alone: when the phone points away the last placement stays, and on a
            // new surface the buttons wait for the first hit.
            m_placedOn = surface;
        }
    }
    if (!m_IsProjecting) return;
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (player && player->GetController(false)->ThumbstickButtonPressed()) StampStencil();
    // Nothing is shown until a picture has loaded, though projecting is already on.
    surface->SetupStencilPreview(texture != nullptr, texture, m_placement.position, m_placement.angle,
                                 m_placement.scale);
}

void ImageProjector::StampStencil() {
    if (PaintTexture* surface = StencilSurface(); surface && texture) {
        surface->StampStencilDown(texture, m_placement.position, m_placement.angle, m_placement.scale,
                                  *StamperMaterial);
    }
}

void ImageProjector::StampTexture() {
    PaintTexture* surface = StencilSurface();
    if (!surface || !texture) return;
    // The stencil carousel shares the wall's setting and sets it back after its own use.
    surface->EnableStencilInvert(m_invert);
    surface->ApplyStencilToBlueChannel(texture, m_placement.position, m_placement.angle, m_placement.scale,
                                       *StamperMaterial);
    // Turned on last, when the invert setting and the mask are in place.
    surface->EnableStencil(true);
}

void ImageProjector::ToggleStencil() {
    if (PaintTexture* surface = StencilSurface()) surface->ToggleStencil();
}

void ImageProjector::EnableStencilInvert(bool enabled) {
    // Kept even when there is no surface, because `StampTexture` applies it again before it writes
    // the mask.
    m_invert = enabled;
    if (PaintTexture* surface = PaintableObject::CurrentPaint()) surface->EnableStencilInvert(enabled);
}

void ImageProjector::ScaleValueChanged(float value) {
    m_placement.scale *= value;
}

// The options and the browser take turns: showing one hides the other.
void ImageProjector::ShowOptions(bool visible) {
    if (OptionsPanel) OptionsPanel->SetActive(visible);
    if (ImageBrowser) ImageBrowser->SetActive(!visible);
}

void ImageProjector::SetLocked(bool locked) {
    if (UnockButton) UnockButton->SetActive(locked);
    if (LockButton) LockButton->SetActive(!locked);
    // The phone no longer moves a locked placement in `OnUpdate`; preview, stamp and mask go on
    // using it where it is.
    m_IsLocked = locked;
}

void ImageProjector::SetStealth(bool enabled) {
    m_InStealthMode = enabled;
    if (Visuals) Visuals->SetActive(!enabled);
    // Stealth also holds the picture in its place; leaving it unlocks the placement, whatever the
    // lock was before.
    SetLocked(enabled);
}

REGISTER_COMPONENT(ImageProjector);

}  // namespace cw
