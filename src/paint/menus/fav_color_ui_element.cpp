/*
 * Stores a paint in the preferences as seven comma-separated numbers and reads it back into the
 * slot and its sphere. Starting loads the stored text, if it parses, and may then fill the local
 * can; an update writes the text and redraws. The writer and the parser agree only through the
 * order of the numbers, so a change to one needs the same change in the other.
 */
#include "paint/menus/fav_color_ui_element.h"

#include <charconv>

#include "paint/can/spray_can.h"
#include "paint/paint_manager.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_info.h"

namespace cw {
namespace {

/// Red, green, blue, metallic, chart page, cursor x and cursor y.
using StoredFields = std::array<float, 7>;

std::optional<StoredFields> ParseFields(std::string_view text) {
    // Keeps the later cast of the page to int in range. Written as a negated less-than, the test
    // below also turns away NaN and infinity.
    constexpr float LargestField = 1e9f;
    StoredFields fields;
    for (float& field : fields) {
        const std::string_view word = text.substr(0, text.find(','));
        const auto parsed = std::from_chars(word.begin(), word.end(), field);
        if (parsed.ec != std::errc() || parsed.ptr != word.end() || !(std::abs(field) < LargestField)) return {};
        // The last word has no comma after it, so the cut is held to what is left. Text that runs
        // out early leaves an empty word, which does not parse: "1,0,0" is rejected at the fourth
        // field.
        text.remove_prefix(std::min(word.size() + 1, text.size()));
    }
    const auto isShare = [](float value) { return value == Clamp01(value); };
    if (!std::all_of(fields.begin(), fields.begin() + 4, isShare)) return {};
    return fields;
}

Routine FillPlayersCan(Color color) {
    co_await Seconds(0.1f);
    if (SprayCan* can = SprayCan::Local()) can->SetPaintColor(color, 0);
}

}  // namespace

void FavColorUIElement::Describe(TypeInfo<FavColorUIElement>& type) {
    type.Field("Color", &FavColorUIElement::Color)
        .Field("Metallic", &FavColorUIElement::Metallic)
        .Field("ChartIndex", &FavColorUIElement::ChartIndex)
        .Field("CursorPosition", &FavColorUIElement::CursorPosition)
        .Field("SaveIndex", &FavColorUIElement::SaveIndex)
        .Field("IsDefaultLoadedOnStart", &FavColorUIElement::IsDefaultLoadedOnStart);
}
REGISTER_COMPONENT(FavColorUIElement);

void FavColorUIElement::OnStart() {
    LoadPreference();
    // The menu may close, and end this slot's own routines, before the wait is over.
    if (IsDefaultLoadedOnStart) PaintManager::Instance()->Run(FillPlayersCan(Color));
}

void FavColorUIElement::LoadPreference() {
    if (const std::optional<StoredFields> stored = ParseFields(Prefs().GetString(PreferenceKey()))) {
        const auto [red, green, blue, metallic, page, x, y] = *stored;
        Color = {red, green, blue, 1};
        Metallic = metallic;
        ChartIndex = static_cast<int>(page);
        CursorPosition = {x, y, 0};
    }
    UpdateUI();
}

void FavColorUIElement::UpdateFavColor(cw::Color color, float metallic, int colorChartIndex, Vec3 cursorPosition) {
    Color = color;
    Metallic = metallic;
    ChartIndex = colorChartIndex;
    CursorPosition = cursorPosition;
    // Alpha and the cursor's z are not written, so they come back as 1 and 0.
    Prefs().SetString(PreferenceKey(), fmt::format("{:.7G},{:.7G},{:.7G},{:.7G},{},{:.7G},{:.7G}", color.r, color.g,
                                                   color.b, metallic, ChartIndex, cursorPosition.x, cursorPosition.y));
    UpdateUI();
}

void FavColorUIElement::UpdateUI() {
    Material& sphere = Owner().Children().at(0)->Require<MeshRenderer>().OwnMaterial();
    sphere.SetColor("_Color", Color);
    sphere.SetFloat("_Smoothness", Metallic);
}

}  // namespace cw
