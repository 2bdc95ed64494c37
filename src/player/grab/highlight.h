#pragma once

#include "platform/scene/component.h"

namespace cw {

class Clutcher_GripPoint;
class Material;
class MeshRenderer;

class Clutcher_HighlightEffect {
public:
    virtual ~Clutcher_HighlightEffect() = default;
    virtual void Start(Object& target) = 0;
    virtual void Stop(Object& target) = 0;
};

/// Brightens the materials of the target's own renderer.
class Clutcher_TintEffect : public Clutcher_HighlightEffect {
public:
    Color tintColor{0.2f, 0.2f, 0.2f, 0};

    void Start(Object& target) override;
    void Stop(Object& target) override;

protected:
    virtual std::vector<MeshRenderer*> RenderersIn(Object& target) const;

private:
    static std::vector<Material*> MaterialsFrom(std::span<MeshRenderer* const> renderers);

    std::vector<Color> oldColors;
};

/// Brightens everything below the target too.
class Clutcher_TintChildrenEffect : public Clutcher_TintEffect {
    std::vector<MeshRenderer*> RenderersIn(Object& target) const override;
};

/// Keeps its object's effect on for as long as any grip point asks for it.
class Clutcher_Highlighter : public Component {
public:
    static void Describe(TypeInfo<Clutcher_Highlighter>& type);

    void Highlight();
    void RemoveHighlight();
    /// Changes to the effect class of that name, or to none for an empty name. Any other name is logged and changes
    /// nothing.
    Clutcher_HighlightEffect* UpdateEffect(const std::string& effectType);
    Clutcher_HighlightEffect* CurrentEffect() const { return effect.get(); }

private:
    void OnUpdate() override;
    void OnDisable() override { RemoveHighlight(); }
    void ClutcherHighlightStart(Clutcher_GripPoint* gripPoint);
    void ClutcherHighlightStop(Clutcher_GripPoint* gripPoint);

    std::unique_ptr<Clutcher_HighlightEffect> effect;
    bool highlighted = false;
    std::vector<Ref<Clutcher_GripPoint>> grips;
};

}  // namespace cw
