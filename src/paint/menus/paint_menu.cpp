/*
 * Opens and closes the panel by its tilt and links its controls to the local can. Slider and
 * picker events go to the can and to the panel's own displays, while the setters for colour,
 * metallic and cap bring in choices made elsewhere. Clicking a favourite selects its slot, and a
 * later store writes the shown paint, chart page and cursor into that same slot. The chart gives
 * way to the sphere or the pressure display while a slider changes, and returns when the trigger
 * or grip is released.
 */
#include "paint/menus/paint_menu.h"

#include "paint/can/spray_can.h"
#include "paint/menus/color_ui_picker.h"
#include "paint/menus/fav_color_ui_element.h"
#include "paint/paint_manager.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player/input/controller.h"
#include "player/menus/ui_button.h"
#include "player/rig/player.h"
#include "player/shared/helpers.h"

namespace cw {
namespace {

// The height of the menu's z; between the two it stays as it is.
constexpr float OpensBelow = 0.1f;
// For a forward of length one these heights are sines: about 33 degrees above level to close and 6
// to open. The gap keeps a wavering hand from flicking the menu on and off.
constexpr float ClosesFrom = 0.55f;
constexpr float SmallestScale = 0.1f;
constexpr float ScalingPerSecond = 8;

}  // namespace

void PaintMenu::Describe(TypeInfo<PaintMenu>& type) {
    type.Field("Root", &PaintMenu::Root)
        .Field("ColorPickerImage", &PaintMenu::ColorPickerImage)
        .Field("MetallicSphere", &PaintMenu::MetallicSphere)
        .Field("PressureIndicatorRoot", &PaintMenu::PressureIndicatorRoot)
        .Field("SpritePickerImages", &PaintMenu::SpritePickerImages)
        .Field("m_colorUIPicker", &PaintMenu::m_colorUIPicker)
        .Field("SelectedColorSwab", &PaintMenu::SelectedColorSwab)
        .Field("MetallicSlider", &PaintMenu::MetallicSlider)
        .Field("PressureSlider", &PaintMenu::PressureSlider)
        .Field("PressureSprite", &PaintMenu::PressureSprite)
        .Field("PressurePercentText", &PaintMenu::PressurePercentText)
        .Field("PressureSpriteColor", &PaintMenu::PressureSpriteColor)
        .Field("FavColorUI", &PaintMenu::FavColorUI)
        .Field("StoreButton", &PaintMenu::StoreButton)
        .Field("CapUIRoot", &PaintMenu::CapUIRoot)
        .Field("CapSelectionUI", &PaintMenu::CapSelectionUI)
        .Field("CapHoverInfoUI", &PaintMenu::CapHoverInfoUI)
        .Field("CapTitle", &PaintMenu::CapTitle)
        .Field("CapDescription", &PaintMenu::CapDescription)
        .Operation("ShowCapInfo", &PaintMenu::ShowCapInfo)
        .Operation("HideCapInfo", &PaintMenu::HideCapInfo)
        .Operation("SetColorChartByIndex", &PaintMenu::SetColorChartByIndex)
        .Operation("PrevColorGraph", &PaintMenu::PrevColorGraph)
        .Operation("NextColorGraph", &PaintMenu::NextColorGraph)
        .Operation("UpdateFavColor", &PaintMenu::UpdateFavColor);
}
REGISTER_COMPONENT(PaintMenu);

void PaintMenu::OnStart() {
    // No favourite is selected yet at the start, so this locks the button.
    if (StoreButton) StoreButton->SetLocked(!m_FavColorUIElement);
    Run(Connect());
}

Routine PaintMenu::Connect() {
    ShowInsteadOfChart(nullptr);
    // At once, because the game may hide the menu, and so end this routine, in its very first frame.
    PressureSlider->OnValueChanged.Add(this, &PaintMenu::PressureValueChanged);
    MetallicSlider->OnValueChanged.Add(this, &PaintMenu::MetallicValueChanged);
    if (m_colorUIPicker) {
        m_colorUIPicker->ColorChanged.Add(this, &PaintMenu::PickColor);
    } else {
        LogError("No color picker was found as a child of :- {}", Owner().Name());
    }
    // The can may arrive later than the menu, so it is looked for only once the frame is over. Its
    // absence is just logged.
    co_await EndOfFrame();
    if (!GetControllingSprayCan()) LogError("Could not find a spraycan.");
}

SprayCan* PaintMenu::GetControllingSprayCan() const {
    // Asked for at each use and not kept, so a can that comes late or is replaced is found. It may
    // be null, and the callers here check for that.
    return SprayCan::Local();
}

void PaintMenu::OnUpdate() {
    if (isLocked) return;
    const CWVR_Controller_Base& controller = *CWVR_Player::Instance()->GetController(true);
    if (controller.TriggerTwoReleased() || controller.TriggerOneReleased()) ShowInsteadOfChart(nullptr);

    const float facing = Owner().Forward().y;
    // Full size at level or below, shrinking as z rises: a height of 0.55 gives 0.45, and from 0.9
    // on it stays at 0.1.
    const Vec3 scale(std::clamp(1 - facing, SmallestScale, 1.0f));
    Owner().SetLocalScale(Lerp(Owner().LocalScale(), scale, DeltaTime() * ScalingPerSecond));
    // menuOpened makes the event fire once for each opening. Close clears it, so a menu that is
    // unlocked while still facing the right way opens again and raises the event again.
    if (facing < OpensBelow && !menuOpened) {
        menuOpened = true;
        Root->SetActive(true);
        OnMenuOpenedEvent.Raise();
    } else if (facing >= ClosesFrom && Root->IsActive()) {
        // Root's own state is tested instead of menuOpened, so a Root that starts out active is
        // closed as well.
        Close();
    }
}

void PaintMenu::SetLocked(bool locked) {
    isLocked = locked;
    if (locked) Close();
}

void PaintMenu::Close() {
    menuOpened = false;
    Root->SetActive(false);
    HideCapInfo();
}

// Null brings the chart back. Otherwise display must be the sphere or the pressure root; anything
// else would leave the place empty.
void PaintMenu::ShowInsteadOfChart(Object* display) {
    ColorPickerImage->Owner().SetActive(!display);
    MetallicSphere->SetActive(display == MetallicSphere);
    PressureIndicatorRoot->SetActive(display == PressureIndicatorRoot);
}

void PaintMenu::PressureValueChanged(float pressure) {
    ShowInsteadOfChart(PressureIndicatorRoot);
    if (SprayCan* can = GetControllingSprayCan()) can->SetPaintPressureMultiplier(pressure);
    // Rounds to the nearest whole percent: 0.756 reads as 76%.
    PressurePercentText->SetText(fmt::format("{}%", std::lround(pressure * 100)));
    PressureSprite->SetColor(PressureSpriteColor.WithAlpha(pressure));
}

void PaintMenu::MetallicValueChanged(float metallic) {
    if (SprayCan* can = GetControllingSprayCan()) can->SetMetallic(metallic);
    if (!HackDontShowMetallicSphere) ShowInsteadOfChart(MetallicSphere);
    UpdateSphere();
}

void PaintMenu::SetMetallicValue(float metallic, bool showSphere) {
    // Setting the slider can call MetallicValueChanged, which would put the sphere in place of the
    // chart. The flag stops that only for a handler that runs inside SetValue, as it is cleared
    // right after.
    HackDontShowMetallicSphere = !showSphere;
    MetallicSlider->SetValue(metallic);
    HackDontShowMetallicSphere = false;
    UpdateSphere();
}

void PaintMenu::SetCurrentColor(Color color) {
    if (SelectedColorSwab) SelectedColorSwab->SetColor(color);
    UpdateSphere();
}

void PaintMenu::UpdateSphere() {
    constexpr float MostShine = 0.7f;
    // Limits only what the sphere shows; the can gets the slider's full value. At 0.9 the
    // smoothness is 0.7 and the cutoff 0.3.
    const float shine = std::clamp(MetallicSlider->Value(), 0.0f, MostShine);
    Material& sphere = MetallicSphere->Require<MeshRenderer>().OwnMaterial();
    sphere.SetFloat("_Smoothness", shine);
    sphere.SetFloat("_MetalicCutoff", 1 - shine);
    // The colour is the can's own, not the swab's, and without a can the sphere keeps the colour
    // it had.
    if (const SprayCan* can = GetControllingSprayCan()) sphere.SetColor("_Color", can->GetColor());
}

void PaintMenu::PickColor(Color color) {
    SetCurrentColor(color);
    // Passes the slider's metallic along, so a new colour keeps the chosen finish.
    if (SprayCan* can = GetControllingSprayCan()) can->SetPaintColor(color, MetallicSlider->Value());
}

void PaintMenu::SetSelectedCap(Object* button) {
    CapSelectionUI->SetPosition(Ref<Object>(button)->Position());
    // The info box may describe another cap that was being pointed at.
    HideCapInfo();
}

void PaintMenu::ShowCapInfo(int capIndex) {
    const PaintManager& manager = *PaintManager::Instance();
    // One index serves both the list of caps and the buttons under CapUIRoot, so the two must stay
    // in the same order.
    if (!manager.HasCap(capIndex)) return;
    CapTitle->SetTerm(manager.Caps[capIndex]->Name);
    CapDescription->SetTerm(manager.Caps[capIndex]->Description);
    CapHoverInfoUI->SetPosition(CapUIRoot->Children().at(capIndex)->Position());
    CapHoverInfoUI->SetActive(true);
}

void PaintMenu::SetColorChartByIndex(int index) {
    // With four charts, -1 becomes 3 and 4 becomes 0. The stepping methods rely on this, and so
    // does a favourite whose stored page is past the end of the list.
    m_SpritePickerIndex = Helpers::Wrap(index, std::ssize(SpritePickerImages));
    ColorPickerImage->SetTexture(SpritePickerImages.at(m_SpritePickerIndex));
}

void PaintMenu::PrevColorGraph() {
    LogInfo("Prev color graph clicked");
    SetColorChartByIndex(m_SpritePickerIndex - 1);
}

void PaintMenu::NextColorGraph() {
    LogInfo("Next color graph clicked");
    SetColorChartByIndex(m_SpritePickerIndex + 1);
}

void PaintMenu::FavColorBtnClicked(Object* button) {
    // The button must carry a FavColorUIElement. The slot is remembered as the one that
    // UpdateFavColor writes to.
    const FavColorUIElement& slot = *(m_FavColorUIElement = Ref<Object>(button)->Require<FavColorUIElement>());
    if (StoreButton) StoreButton->SetLocked(false);
    FavColorUI->SetPosition(button->Position());
    FavColorUI->SetActive(true);
    // The cursor position means something only on the page it was picked from, so the two are
    // restored together.
    SetColorChartByIndex(slot.ChartIndex);
    m_colorUIPicker->ColorPickerCursor->SetLocalPosition(slot.CursorPosition);
    // The picker hides its cursor on waking, so it has to be shown here.
    m_colorUIPicker->ColorPickerCursor->SetActive(true);
    if (SprayCan* can = GetControllingSprayCan()) can->SetPaintColor(slot.Color, slot.Metallic);
}

void PaintMenu::UpdateFavColor() {
    if (!m_FavColorUIElement) return;
    // Takes the paint from the swab and the slider, not from the can, so what is stored is what
    // the menu shows.
    m_FavColorUIElement->UpdateFavColor(SelectedColorSwab->GetColor(), MetallicSlider->Value(), m_SpritePickerIndex,
                                        m_colorUIPicker->ColorPickerCursor->LocalPosition());
}

}  // namespace cw
