#pragma once

// A tool exists once, and is moved to whichever hand holds it.

#include "platform/scene/component.h"

namespace cw {

/// Marks a place on a hand where a tool can hang.
class CWVR_AttachPoint : public Component {
public:
    /// The earliest of that name; logs an error when there is none.
    static Object* GetAttachPointByName(std::string_view name);

private:
    void OnWake() override { attachPointList.push_back(&Owner()); }
    void OnDestroy() override { std::erase(attachPointList, &Owner()); }

    static inline std::vector<Object*> attachPointList;
};

/// Hangs its tool on the attach point that goes with the player's handedness.
class CWVR_HandAttacher : public Component {
public:
    std::string LeftHandAttach = "AP_SprayCan_LH";   ///< For a left-handed player.
    std::string RightHandAttach = "AP_SprayCan_RH";  ///< For a right-handed player.
    bool Parent = false;                             ///< Becomes the point's child, and not its sibling.
    Event<> OnAttachedComplete;

    static void Describe(TypeInfo<CWVR_HandAttacher>& type);

    void SetAttachment();
    /// Attaches every tool again and sends it "HandsSwitched".
    static void UpdateAllAttachments();

private:
    void OnWake() override { handAttachList.push_back(this); }
    void OnStart() override { SetAttachment(); }
    void OnDestroy() override { std::erase(handAttachList, this); }

    static inline std::vector<Ref<CWVR_HandAttacher>> handAttachList;
};

/// Hangs its object below a named one, once.
class CWVR_Attacher : public Component {
public:
    std::string AttachPointName;

    static void Describe(TypeInfo<CWVR_Attacher>& type);

private:
    void OnStart() override;
};

/// Switches on the rig's equipment for playing or for menus.
class CWVR_Equipment : public Component {
public:
    enum class EquipmentMode { NONE, GAME, MENU };

    static inline EquipmentMode Mode = EquipmentMode::GAME;

    std::vector<Ref<Object>> GameEquipment;
    std::vector<Ref<Object>> MenuEquipment;

    static void Describe(TypeInfo<CWVR_Equipment>& type);

private:
    void OnStart() override;
};

}  // namespace cw
