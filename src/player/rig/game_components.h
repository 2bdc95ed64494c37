#pragma once

#include "platform/headset/device.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace cw {

/// The root of everything that outlives a level. It sends "SceneChangedEvent" down its tree for every scene but the
/// loading scene, and frees unused assets after every unload.
class GameComponents : public Component, public SceneWide<GameComponents> {
private:
    void OnStart() override;
    void AnnounceScene(const std::string& name);
};

/// On every level's "PlayerSpawnPoint": the first of a run creates the persistent root.
class PlayerSpawnPoint : public Component {
public:
    Asset<Template> RootTemplate;
    Foveation FFRL = Foveation::Medium;

    static void Describe(TypeInfo<PlayerSpawnPoint>& type);

private:
    void OnStart() override;
};

/// Notes a level's spawn points and a rig for each kind of machine. Nothing acts on them.
class CWVR_PlayerSpawn : public Component {
public:
    std::vector<Ref<Object>> SpawnPoints;
    Asset<Template> ConsoleTemplate;
    Asset<Template> HeadsetTemplate;
    Asset<Template> DesktopTemplate;

    static void Describe(TypeInfo<CWVR_PlayerSpawn>& type);
};

}  // namespace cw
