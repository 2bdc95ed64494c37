#pragma once

#include "platform/scene/component.h"

namespace cw {

class LineRenderer;

/// Its object is there on the first visit only.
class OnlyShowOnce : public Component {
public:
    std::string UniqueName;  ///< The preference that remembers the visit.

    static void Describe(TypeInfo<OnlyShowOnce>& type);

private:
    void OnStart() override;
    void OnDestroy() override;
};

/// A boundary through its children's positions, seen while the player holds the teleport button.
class LineFromChildPoints : public Component {
public:
    bool PlaceInEditor = false;  ///< Follows the children as they move.

    static void Describe(TypeInfo<LineFromChildPoints>& type);

private:
    void OnWake() override;
    void OnUpdate() override;
    void BuildLine();

    Ref<LineRenderer> lineRenderer;
};

/// Marks a text that is translated. It has no behaviour.
class LocalizedText : public Component {};

/// Marks an object whose bounds matter to a level's author. It has no behaviour.
class DrawBoundsGizmos : public Component {};

}  // namespace cw
