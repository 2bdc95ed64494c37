#pragma once

#include <map>

#include "platform/core/files.h"
#include "platform/scene/component.h"
#include "player/pointers/ui_mesh_raycaster.h"

namespace cw {

class CustomizedItemData;
class Material;

/// A 3D item on a shelf of the start screen that the item pointer picks: at most one of a group is selected.
class UIMeshSelectionGroupItem : public Component, public IMeshRaycaster {
public:
    enum class State { NONE, HOVER, SELECTED };

    Ref<Object> GroupManager;
    std::string Group = "BaseballCaps";  ///< Also the texture name of uploads.
    Ref<Object> SelectedMesh;
    Ref<Object> HoverMesh;
    Event<> OnPointerClickedEvent, OnPointEnterEvent, OnPointLeaveEvent;
    bool RotateItem = false;

    static inline std::vector<Ref<UIMeshSelectionGroupItem>> customObjects;
    static inline std::map<std::string, Ref<UIMeshSelectionGroupItem>, std::less<>> selectedInGroup;

    static void Describe(TypeInfo<UIMeshSelectionGroupItem>& type);

    void OnPointerEnter() override;
    void OnPointerLeave() override;
    void OnPointerClicked() override;
    Vec3 GetPointerSnapPosition() const override;

    void SetState(State state);
    static void ClearHovers();
    void CustomizeItem() { Owner().Send("OnCustomizedItem", this); }

private:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

    State m_State = State::NONE;
};

/// A shelf whose slots show the saves of a customisation level, one save a slot.
class CustomizedItemsManager : public Component {
public:
    std::string SourceLevelName = "CustomizeBaseballCap";  ///< Also the preference of the selected slot.
    std::vector<Ref<CustomizedItemData>> CustomizedDataItems;

    static void Describe(TypeInfo<CustomizedItemsManager>& type);

    static bool ValidateSavedPath(const Path& path);
    /// Marks the slot that the pointer is on as the selection, and stores it.
    void UpdateSelectedPlayerPref();

private:
    void OnStart() override { Run(FillShelf()); }
    Routine FillShelf();
    Routine LoadTexture(Path path, Ref<Object> slot);
};

/// A slot of a shelf: selecting it makes its save the player's item; customising it opens the save in its level.
class SelectCustomizedItem : public Component {
public:
    std::string LevelName = "CustomizeMask";
    std::string AudioCategory = "SelectMask";

    static void Describe(TypeInfo<SelectCustomizedItem>& type);

    void OnCustomizedItemSelected(UIMeshSelectionGroupItem* item);
    void OnCustomizedItem(UIMeshSelectionGroupItem* item);

private:
    Routine Upload(std::string group, Path folder);
    Routine OpenLevel();
};

/// An item that chooses which part of every customised mask shows.
class SelectCustomizeMaskFilter : public Component {
public:
    std::string AudioCategory = "SwitchMaskPart";

    static void Describe(TypeInfo<SelectCustomizeMaskFilter>& type);

    void OnCustomizedItemSelected(UIMeshSelectionGroupItem* item);
};

/// A mask that shows the filter part that the player chose.
class CustomizedMask : public Component {
public:
    std::vector<Ref<Object>> Filters;

    static void Describe(TypeInfo<CustomizedMask>& type);

    void SetMaskFilter(int index);

private:
    void OnStart() override { Run(ComeAlive()); }
    void OnDestroy() override;
    Routine ComeAlive();
};

/// In a customisation level: the first save there becomes the player's item.
class CustomizePostSave : public Component {
public:
    std::string CustomizeGroupName = "BaseballCap";

    static void Describe(TypeInfo<CustomizePostSave>& type);

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnSave(const Path& folderPath);
};

/// Uploads a save's two layers as the player's textures of `group`, once the player is known, and with `refresh` has
/// the items that the player wears fetch them.
Routine UploadItemTextures(Path paint, Path mask, std::string group, bool refresh = true);

}  // namespace cw
