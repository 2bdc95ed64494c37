/*
 * Lets the player pick a stencil from a row of sliding slots, place it on the wall by aiming the
 * phone, and stamp it or turn it into a mask for the spray. `StartUp` collects the addresses and
 * fills the slots; until it ends, `OnUpdate` does no more than set the buttons and hints. After
 * that, it reads the input, moves or scales the placement and hands it to the surface as a
 * preview. `m_Images` is kept in the order of the places, so the slot at `SelectedSlot` supplies
 * the `texture` that preview, stamp and mask share.
 */
#include "online/stencils/image_carousel.h"

#include "artwork/storage/headset_storage.h"
#include "online/backend/backend_client.h"
#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/core/folders.h"
#include "platform/render/material.h"
#include "platform/scene/settings.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/stored_controls.h"
#include "platform/web/web_request.h"
#include "player/input/controller.h"
#include "player/menus/ui_button.h"
#include "player/phone/phone.h"
#include "player/rig/player.h"
#include "player/shared/helpers.h"

namespace cw {
namespace {

constexpr int SelectedSlot = 2;
constexpr float StepDebounce = 0.15f;
constexpr float JumpSpeed = 100;
constexpr float SmallestScale = 0.4f, LargestScale = 12.5f;
// Negative, so pushing the stick to the right shrinks: full right for half a second takes 2 off
// the scale, say from 5 to 3.
constexpr float ScalePerSecond = -4;

}  // namespace

void ImageCarouselItem::Describe(TypeInfo<ImageCarouselItem>& type) {
    type.Field("Speed", &ImageCarouselItem::Speed);
}

void ImageCarouselItem::SetPosition(Vec2 position, float speed) {
    lerpPos = position;
    Speed = speed;
    isLerping = true;
    delta = 0;
}

void ImageCarouselItem::OnUpdate() {
    if (!isLerping) return;
    delta += DeltaTime() * Speed;
    UIRect* rect = Owner().Get<UIRect>();
    // Each frame mixes from the present position, not from the starting one, so the pace is
    // uneven, but the slot lands on the target when `delta` reaches 1. At speed 10 that takes
    // about a tenth of a second.
    rect->At = glm::mix(rect->At, lerpPos, std::min(delta, 1.0f));
    if (delta >= 1) {
        delta = 0;
        isLerping = false;
    }
}

void ImageCarousel::Describe(TypeInfo<ImageCarousel>& type) {
    type.Field("ChildrenContainer", &ImageCarousel::ChildrenContainer)
        .Field("LoadingPanel", &ImageCarousel::LoadingPanel)
        .Field("StecilModePanel", &ImageCarousel::StecilModePanel)
        .Field("SprayThroughSwitch", &ImageCarousel::SprayThroughSwitch)
        .Field("InvertSwitch", &ImageCarousel::InvertSwitch)
        .Field("EmptyPanel", &ImageCarousel::EmptyPanel)
        .Field("PlacedButtons", &ImageCarousel::PlacedButtons)
        .Field("AimHint", &ImageCarousel::AimHint)
        .Field("UseHint", &ImageCarousel::UseHint)
        .Field("SelectedStencilImage", &ImageCarousel::SelectedStencilImage)
        .Field("StamperMaterial", &ImageCarousel::StamperMaterial)
        .Field("PaintableLayer", &ImageCarousel::PaintableLayer)
        .Field("LerpSpeed", &ImageCarousel::LerpSpeed)
        .Operation("SetupStencilPreview", &ImageCarousel::SetupStencilPreview)
        .Operation("ToggleStencil", &ImageCarousel::ToggleStencil)
        .Operation("EnableStencilInvert", &ImageCarousel::EnableStencilInvert)
        .Operation("StampStencil", &ImageCarousel::StampStencil)
        .Operation("StampStencilTexture", &ImageCarousel::StampStencilTexture)
        .Operation("Next", &ImageCarousel::Next)
        .Operation("Prev", &ImageCarousel::Prev);
}

Routine ImageCarousel::StartUp() {
    LoadingPanel->SetActive(true);
    if (EmptyPanel) EmptyPanel->SetActive(false);
    localStencilPath = LocalPictureFolder("Stencils");
    for (Object* child : ChildrenContainer->Children()) {
        // The places stay fixed while the slots are reordered later, so both lists are filled here
        // in the same order. Each child needs a `UIRect`.
        m_Positions.push_back(child->Get<UIRect>()->At);
        m_Images.emplace_back(child->Get<ImageCarouselItem>());
    }

    co_await GetStencilsImageUrls();
    // Without a backend the player's own stencils are still there.
    for (int i = 0; i < std::ssize(m_Images) && !m_ImageUrls.empty(); ++i) co_await LoadInto(m_Index + i, m_Images[i]);

    StecilModePanel->SetActive(false);
    UpdateItems();
    LoadingPanel->SetActive(false);
    if (EmptyPanel) EmptyPanel->SetActive(m_ImageUrls.empty());
    hasInitalized = true;
}

Routine ImageCarousel::GetStencilsImageUrls() {
    const std::string store = Service<Settings>().Get("StencilStoreUrl");
    const std::optional<Documents> stencils = co_await ChromwallMongoDB::GetAsync("chromwall", "stencils");
    for (const Document& stencil : stencils.value_or(Documents())) {
        const std::string category = stencil.Text("category"), file = stencil.Text("filename");
        if (file.empty()) continue;
        m_ImageUrls.push_back(store + EscapeUrlPath(category + "/" + file));
    }
    for (const Path& picture : ListLocalPictures(localStencilPath)) m_ImageUrls.push_back(picture.string());
    LogInfo("{}", m_ImageUrls.size());
}

Routine ImageCarousel::LoadInto(int index, Ref<ImageCarouselItem> slot) {
    const std::string address = AddressAt(index);
    // Set before the wait, because a later call for the same slot overwrites it, and that is how
    // an older load finds out that it has been overtaken.
    slot->Address = address;
    const Asset<Texture> picture = co_await LoadPicture(address);
    // A slot that has moved on since shows the picture that it was sent for last.
    if (!slot || slot->Address != address) co_return;
    slot->texture = picture;
    slot->Owner().Get<UIImage>()->SetTexture(picture);
    // The slot may have become the selected one while its picture was on the way.
    if (hasInitalized) UpdateItems();
}

const std::string& ImageCarousel::AddressAt(int index) const {
    // The list must not be empty, as there would be no entry to wrap to. With ten entries, index
    // 10 gives entry 0 and index -1 gives entry 9.
    return m_ImageUrls[Helpers::Wrap(index, static_cast<int>(m_ImageUrls.size()))];
}

std::vector<std::string> ImageCarousel::ShownAddresses() const {
    std::vector<std::string> shown;
    for (const Ref<ImageCarouselItem>& slot : m_Images) shown.push_back(slot->Address);
    return shown;
}

void ImageCarousel::UpdateItems() {
    for (int p = 0; p < std::ssize(m_Images); ++p) {
        Object& slot = m_Images[p]->Owner();
        UIImage* image = slot.Get<UIImage>();
        if (p == SelectedSlot) {
            slot.SetLocalScale(Vec3(1.46f));
            slot.SetSiblingIndex(static_cast<int>(m_Images.size()) - 1);
            image->SetColor(Color::White);
            // The selected picture may still be loading, in which case this is the slot's former
            // texture; `LoadInto` calls this method again when the new one has come.
            texture = m_Images[p]->texture;
            SelectedStencilImage->SetTexture(texture);
        } else {
            slot.SetLocalScale(Vec3(0.73f));
            image->SetColor(Color::From({1, 1, 1, 0.6f}));
        }
    }
}

void ImageCarousel::Next() {
    Step(1);
}

void ImageCarousel::Prev() {
    Step(-1);
}

// Every slot moves one place; the one that falls off an end jumps to the other and takes the entry that follows on,
// so that the slots always show consecutive entries.
void ImageCarousel::Step(int step) {
    if (m_Images.empty() || m_ImageUrls.empty()) return;
    debounce = StepDebounce;
    const int last = static_cast<int>(m_Images.size()) - 1;
    for (int p = 0; p <= last; ++p) {
        // With five slots and a step of 1, the slot at place 0 wants place -1, which wraps to 4:
        // it goes there at `JumpSpeed`, while the others glide one place down.
        const int to = p - step;
        if (to < 0 || to > last) {
            m_Images[p]->SetPosition(m_Positions[Helpers::Wrap(to, last + 1)], JumpSpeed);
        } else {
            m_Images[p]->SetPosition(m_Positions[to], LerpSpeed);
        }
    }
    // The list is turned the same way as the places, so that `m_Images[p]` is again the slot at
    // place `p`; `UpdateItems` and the next step count on this.
    if (step > 0) {
        std::ranges::rotate(m_Images, m_Images.begin() + 1);
    } else {
        std::ranges::rotate(m_Images, m_Images.end() - 1);
    }
    m_Index += step;
    // The slot that jumped now sits at the far end. With five slots and `m_Index` going from 0 to
    // 1, place 4 loads entry 5; on a step back, place 0 loads the entry at the new `m_Index`.
    const int moved = step > 0 ? last : 0;
    Run(LoadInto(m_Index + moved, m_Images[moved]));
    UpdateItems();
}

void ImageCarousel::ShowPlaced(bool placed) {
    for (const Ref<UIButton>& button : PlacedButtons) {
        if (button) button->SetLocked(!placed);
    }
    if (AimHint) AimHint->SetActive(!placed);
    if (UseHint) UseHint->SetActive(placed);
}

void ImageCarousel::OnUpdate() {
    PaintTexture* surface = StencilSurface();
    // Comes before the early returns, so that the buttons are locked during loading too. A
    // placement taken on another surface does not count: after a change of surface the phone has
    // to aim afresh.
    ShowPlaced(surface && m_placedOn.Get() == surface && texture);
    if (!hasInitalized) return;
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (!player || !surface) return;
    const Ref<CWVR_Controller_Base> off = player->GetController(false), main = player->GetController(true);

    // While the mask is in place, stepping, scaling and aiming rest, so that the stencil stays
    // where the mask was made.
    if (!StecilModePanel->IsActive()) {
        if (off->TriggerTwoDown()) {
            Scale = std::clamp(Scale + off->ThumbstickValue().x * DeltaTime() * ScalePerSecond, SmallestScale,
                               LargestScale);
            m_placement.scale = {Scale * m_placement.aspect, Scale};
        } else {
            const Ref<Phone> phone = Phone::Instance();
            if (const auto aim =
                    phone ? AimAtSurface(*phone->ProjectorTransform, 0.1f, PaintableLayer) : std::nullopt) {
                PlaceAt(m_placement, *aim, Owner());
                m_placement.scale = {Scale * m_placement.aspect, Scale};
                m_placedOn = surface;
            }
            // A stick held to one side steps again when the wait set by `Step` has run out, so it
            // passes at most six or seven entries a second.
            debounce -= DeltaTime();
            if (debounce > 0) return;
            const float x = off->ThumbstickValue().x;
            if (x < -0.5f) Next();
            if (x > 0.5f) Prev();
        }
        if (off->ThumbstickButtonPressed()) StampStencil();
    }
    surface->SetupStencilPreview(!IsCurrentStencilActive && texture, texture, m_placement.position, m_placement.angle,
                                 m_placement.scale);
    // Read in both modes, since the same click also ends the mask.
    if (main->ThumbstickButtonPressed()) StampStencilTexture();
}

void ImageCarousel::StampStencil() {
    if (PaintTexture* surface = StencilSurface(); surface && texture) {
        surface->StampStencilDown(texture, m_placement.position, m_placement.angle, m_placement.scale,
                                  *StamperMaterial);
    }
}

void ImageCarousel::StampStencilTexture() {
    PaintTexture* surface = StencilSurface();
    // Without a picture there is nothing to spray through.
    if (!surface || (!texture && !IsCurrentStencilActive)) return;
    IsCurrentStencilActive = !IsCurrentStencilActive;
    if (!IsCurrentStencilActive) {
        surface->EnableStencil(false);
        StecilModePanel->SetActive(false);
        return;
    }
    // The mask is written with invert on and used with it off, so the order of these calls
    // matters. The switches are then set to match the surface: stencil on, invert off.
    EnableStencilInvert(true);
    surface->ApplyStencilToBlueChannel(texture, m_placement.position, m_placement.angle, m_placement.scale,
                                       *StamperMaterial);
    surface->EnableStencil(true);
    EnableStencilInvert(false);
    if (SprayThroughSwitch) SprayThroughSwitch->SetOn(true);
    if (InvertSwitch) InvertSwitch->SetOn(false);
    StecilModePanel->SetActive(true);
}

// Takes the preview off the wall, as the first argument is false; `OnDisable` relies on this to
// leave no preview behind.
void ImageCarousel::SetupStencilPreview() {
    if (PaintTexture* surface = StencilSurface()) {
        surface->SetupStencilPreview(false, texture, m_placement.position, m_placement.angle, m_placement.scale);
    }
}

void ImageCarousel::ToggleStencil() {
    if (PaintTexture* surface = StencilSurface()) surface->ToggleStencil();
}

void ImageCarousel::EnableStencilInvert(bool enabled) {
    if (PaintTexture* surface = PaintableObject::CurrentPaint()) surface->EnableStencilInvert(enabled);
}

REGISTER_COMPONENT(ImageCarouselItem);
REGISTER_COMPONENT(ImageCarousel);

}  // namespace cw
