/*
 * Brightens an object while grip points ask for it, and puts its colours back afterwards. Messages
 * only add grip points to a list or take them off; the highlighter's update compares that list
 * with its current state and starts or stops the effect. The effect keeps the original colours
 * between the two, so the same effect object that started must also stop.
 */
#include "player/grab/highlight.h"

#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_info.h"
#include "player/grab/grabbable.h"
#include "player/grab/grip_point.h"

namespace cw {
namespace {

const PropertyId MainColor("_Color");

std::unique_ptr<Clutcher_HighlightEffect> MakeEffect(std::string_view className) {
    if (className == "Clutcher_TintEffect") return std::make_unique<Clutcher_TintEffect>();
    if (className == "Clutcher_TintChildrenEffect") return std::make_unique<Clutcher_TintChildrenEffect>();
    // Null for an empty name as well as an unknown one; UpdateEffect tells the two apart.
    return nullptr;
}

}  // namespace

void Clutcher_TintEffect::Start(Object& target) {
    // Restores first, so that a repeated start does not save brightened colours as the originals.
    // A channel of 0.5 becomes 0.7, and after a second start is still 0.7, not 0.9.
    Stop(target);
    for (Material* material : MaterialsFrom(RenderersIn(target))) {
        oldColors.push_back(material->GetColor(MainColor));
        material->SetColor(MainColor, Color::From(oldColors.back().Rgba() + tintColor.Rgba()));
    }
}

void Clutcher_TintEffect::Stop(Object& target) {
    // An empty list means that the effect is not on.
    if (oldColors.empty()) return;
    const std::vector<Material*> materials = MaterialsFrom(RenderersIn(target));
    // Colours are matched to materials by position, so both calls must list them in the same
    // order. The smaller size bounds the loop if renderers came or went meanwhile.
    for (size_t i = 0; i < std::min(materials.size(), oldColors.size()); ++i) {
        materials[i]->SetColor(MainColor, oldColors[i]);
    }
    oldColors.clear();
}

std::vector<MeshRenderer*> Clutcher_TintEffect::RenderersIn(Object& target) const {
    auto* renderer = target.Get<MeshRenderer>();
    // One element if there is a renderer, otherwise an empty list.
    return std::vector(renderer ? 1 : 0, renderer);
}

std::vector<Material*> Clutcher_TintEffect::MaterialsFrom(std::span<MeshRenderer* const> renderers) {
    std::vector<Material*> materials;
    for (MeshRenderer* renderer : renderers) {
        for (size_t part = 0; part < renderer->SharedMaterials().size(); ++part) {
            materials.push_back(&renderer->OwnMaterial(part));
        }
    }
    return materials;
}

std::vector<MeshRenderer*> Clutcher_TintChildrenEffect::RenderersIn(Object& target) const {
    // Hidden ones count too, so that the list is the same when the colours are put back.
    return target.GetAllInChildren<MeshRenderer>(Inactive::Include);
}

void Clutcher_Highlighter::Describe(TypeInfo<Clutcher_Highlighter>& type) {
    type.Operation("ClutcherHighlightStart", &Clutcher_Highlighter::ClutcherHighlightStart)
        .Operation("ClutcherHighlightStop", &Clutcher_Highlighter::ClutcherHighlightStop);
}

void Clutcher_Highlighter::ClutcherHighlightStart(Clutcher_GripPoint* gripPoint) {
    // One grip point can ask more than once, for example on touching and again on releasing, but
    // is listed once.
    if (IsEnabled() && std::ranges::count(grips, gripPoint, &Ref<Clutcher_GripPoint>::Get) == 0)
        grips.push_back(gripPoint);
}

void Clutcher_Highlighter::ClutcherHighlightStop(Clutcher_GripPoint* gripPoint) {
    if (IsEnabled()) std::erase(grips, gripPoint);
}

void Clutcher_Highlighter::OnUpdate() {
    // With two hands on the object, the effect stays until both have left the list.
    if (highlighted && grips.empty()) RemoveHighlight();
    if (!highlighted && !grips.empty()) Highlight();
}

void Clutcher_Highlighter::Highlight() {
    // Without an effect, highlighted stays false, so an effect set later starts at the next update
    // if a grip point is still listed.
    if (!effect) return;
    effect->Start(Owner());
    highlighted = true;
}

void Clutcher_Highlighter::RemoveHighlight() {
    if (!effect) return;
    effect->Stop(Owner());
    highlighted = false;
}

Clutcher_HighlightEffect* Clutcher_Highlighter::UpdateEffect(const std::string& effectType) {
    std::unique_ptr<Clutcher_HighlightEffect> next = MakeEffect(effectType);
    if (!next && !effectType.empty()) {
        LogError("{} does not implement the Clutcher_HighlightEffect interface", effectType);
        return CurrentEffect();
    }
    // The old effect holds the saved colours, so it must restore them before it is replaced.
    // OnUpdate then starts the new one if it is still wanted.
    RemoveHighlight();
    effect = std::move(next);
    for (Clutcher_Object* kit : Owner().GetAll<Clutcher_Object>()) kit->highlightEffect = effectType;
    return CurrentEffect();
}

}  // namespace cw
