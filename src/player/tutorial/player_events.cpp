/*
 * Turns one chosen player action into a single broadcast. Arm waits until the source of that
 * action exists and subscribes to it; Fire removes the subscription and then broadcasts.
 * Destruction also goes through Disarm, and m_armed tells it whether there is anything to remove.
 */
#include "player/tutorial/player_events.h"

#include "artwork/storage/headset_storage.h"
#include "paint/paint_manager.h"
#include "platform/scene/type_info.h"
#include "player/menus/ui_menu.h"
#include "player/phone/phone.h"

namespace cw {

REGISTER_COMPONENT(PlayerEvents);

void PlayerEvents::Describe(TypeInfo<PlayerEvents>& type) {
    type.Base<SimpleEvent>()
        .Field("MethodString", &PlayerEvents::MethodString)
        .Field("MethodBool", &PlayerEvents::MethodBool)
        .Field("m_EventType", &PlayerEvents::m_EventType);
}

Routine PlayerEvents::Arm() {
    using enum PlayerEventType;
    // The rig's services may come alive after a step of the first scene.
    switch (m_EventType) {
        case COLOR_CHANGED:
        case GROUP_CHANGED: {
            co_await Until([] { return PaintManager::Instance(); });
            PaintManager& manager = *PaintManager::Instance();
            if (m_EventType == COLOR_CHANGED) {
                manager.OnColorChanged.Add(this, &PlayerEvents::Fire);
            } else {
                manager.OnGroupChanged.Add(this, &PlayerEvents::Fire);
            }
            break;
        }
        case PHONE_VISIBILITY:
            co_await Until([] { return Phone::Instance(); });
            Phone::Instance()->OnVisibilityChanged.Add(this, [this](bool visible) {
                // A change the other way leaves the wait in place: with MethodBool false, showing
                // the phone is ignored and hiding it fires.
                if (visible == MethodBool) Fire();
            });
            break;
        case MENU_SET:
            // The phone can exist before its menu does, so both are waited for.
            co_await Until([] { return Phone::Instance() && Phone::Instance()->Menu; });
            Phone::Instance()->Menu->OnMenuChanged.Add(this, [this](const std::string& page) {
                if (page == MethodString) Fire();
            });
            break;
        case SAVE: CWVR_IO_Android::OnSaveEvent.Add(this, &PlayerEvents::Fire); break;
    }
    // Set only once a handler is in place; before that, Disarm returns at once.
    m_armed = true;
}

void PlayerEvents::Disarm() {
    if (!m_armed) return;
    m_armed = false;
    // Removes from every source without looking at m_EventType, so changing that public field
    // after arming leaves no handler behind. The services are checked for null, as they may be
    // gone by the time this object is destroyed.
    CWVR_IO_Android::OnSaveEvent.Remove(this);
    if (const Ref<PaintManager> manager = PaintManager::Instance()) {
        manager->OnColorChanged.Remove(this);
        manager->OnGroupChanged.Remove(this);
    }
    if (const Ref<Phone> phone = Phone::Instance()) {
        phone->OnVisibilityChanged.Remove(this);
        if (phone->Menu) phone->Menu->OnMenuChanged.Remove(this);
    }
}

void PlayerEvents::Fire() {
    // Comes before the broadcast, so a receiver that sets off the same event again cannot make
    // this fire twice.
    Disarm();
    if (EventObject) EventObject->Broadcast(EventToCall);
}

}  // namespace cw
