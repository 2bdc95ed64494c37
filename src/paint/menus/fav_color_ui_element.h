#pragma once

#include "platform/scene/component.h"

namespace cw {

/// One slot for a favourite paint, kept in the preferences. Its first child is the sphere that shows it.
class FavColorUIElement : public Component {
public:
    cw::Color Color = cw::Color::White;
    float Metallic = 0;
    int ChartIndex = 0;                   ///< The page that the colour was picked from.
    Vec3 CursorPosition;                  ///< And where on it.
    int SaveIndex = 0;                    ///< Names its preference.
    bool IsDefaultLoadedOnStart = false;  ///< The player's can starts with this colour.

    static void Describe(TypeInfo<FavColorUIElement>& type);

    void UpdateFavColor(cw::Color color, float metallic, int colorChartIndex, Vec3 cursorPosition);
    /// Keeps what it has when nothing, or nothing well-formed, is stored.
    void LoadPreference();

private:
    void OnStart() override;
    void UpdateUI();
    std::string PreferenceKey() const { return fmt::format("FavColor{}", SaveIndex); }
};

}  // namespace cw
