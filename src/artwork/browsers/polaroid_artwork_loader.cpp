/*
 * Fills a wall of polaroids with saves and opens the level of the one that is chosen; a second
 * small component loads one set folder by itself. PinUp gathers the save folders, pairs them by
 * position with the polaroids below its owner and starts a texture load for each that has a
 * thumbnail. LoadArtwork later finds the folder at the same position in CustomizedDataItems, so
 * the order of that list ties a polaroid's number to its save.
 */
#include "artwork/browsers/customized_item_data.h"
#include "artwork/storage/save_folder.h"
#include "artwork/storage/storage.h"
#include "platform/core/folders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_info.h"
#include "player/menus/ui_event_load_level.h"

namespace cw {
namespace {

/// A wall of polaroids of the newest saves. Choosing one opens its level with that piece on the wall.
class PolaroidArtworkLoader : public Component {
public:
    std::vector<std::string> LevelsToInclude;
    Ref<Object> LocationsList;    ///< The levels of the level buttons below it are included too.
    bool GetAllLocations = true;  ///< Otherwise only the saves of `SceneName`.
    std::string SceneName;

    static void Describe(TypeInfo<PolaroidArtworkLoader>& type) {
        type.Field("LevelsToInclude", &PolaroidArtworkLoader::LevelsToInclude)
            .Field("LocationsList", &PolaroidArtworkLoader::LocationsList)
            .Field("GetAllLocations", &PolaroidArtworkLoader::GetAllLocations)
            .Field("SceneName", &PolaroidArtworkLoader::SceneName)
            .Operation("LoadArtwork", &PolaroidArtworkLoader::LoadArtwork);
    }

    void LoadArtwork(int index) {
        LogInfo("LOADING ARTWORK FROM POLAROID {}", index);
        // Throws when no polaroid has that number, as is the case for every number until PinUp has
        // filled the list.
        const Path folder = CustomizedDataItems.at(index)->String;
        if (folder.empty()) return;
        LogInfo("{}", folder.string());
        // Written before the level change is set off, so that the preference is in place when the
        // new level opens.
        Prefs().SetString("AutoLoad", folder.native());
        UIEventLoadLevel& exit = Owner().Add<UIEventLoadLevel>();
        // A save lies directly in its level's folder, so Alley/Save7 opens Alley.
        exit.LevelName = folder.parent_path().filename();
        exit.OnClicked();
    }

private:
    static constexpr size_t PicturePart = 1;

    void OnStart() override { Run(PinUp()); }

    Routine PinUp() {
        co_await EndOfFrame();
        // The calls further on use the storage without a test, so nothing may start before it
        // exists.
        co_await Until([] { return CWVR_IO::Instance(); });
        const std::vector<Path> saves =
            GetAllLocations ? SavesOfAllLevels() : CWVR_IO::Instance()->GetAllArtwork(SceneName);
        LogInfo("Saved items found : {}", saves.size());
        for (CustomizedItemData* polaroid : Owner().GetAllInChildren<CustomizedItemData>(Inactive::Include)) {
            const size_t index = CustomizedDataItems.size();
            // Polaroids without a save are listed too, which keeps positions equal to their
            // numbers.
            CustomizedDataItems.push_back(polaroid);
            // Hidden until Show finds a thumbnail: with ten polaroids and four saves, at least six
            // stay hidden. A save that fails the test leaves a gap; the next one does not move up.
            polaroid->Owner().SetActive(false);
            if (index < saves.size()) Show(*polaroid, saves[index]);
        }
    }

    std::vector<Path> SavesOfAllLevels() {
        if (LocationsList) {
            for (UIEventLoadLevel* exit : LocationsList->GetAllInChildren<UIEventLoadLevel>(Inactive::Include)) {
                LevelsToInclude.push_back(exit->LevelName);
            }
        }
        std::vector<Path> saves;
        // This gives folders of levels; the saves are the subfolders of each.
        for (const Path& level : CWVR_IO::Instance()->GetSaves(true, &LevelsToInclude, SceneName)) {
            std::ranges::copy(Subfolders(level), std::back_inserter(saves));
        }
        // A save's folder is written once, when it is made.
        std::ranges::stable_sort(saves, {}, [](const Path& save) {
            // With an error code the call does not throw for a folder it cannot read but returns
            // the earliest time there is.
            std::error_code sortsAsOldest;
            return std::filesystem::last_write_time(save, sortsAsOldest);
        });
        std::ranges::reverse(saves);
        return saves;
    }

    void Show(CustomizedItemData& polaroid, const Path& save) {
        if (ValidateSavedPath(save)) {
            polaroid.Owner().SetActive(true);
            polaroid.String = save;
            Run(LoadTexture(save, polaroid.Owner().Require<MeshRenderer>()));
        } else {
            LogInfo("Path could not be validated for saved item paint {}", save.string());
        }
        LogInfo("Setting saved data {}", save.string());
    }

    static bool ValidateSavedPath(const Path& path) { return Exists(path / SaveFile::Thumbnail); }

    // Takes the path and the renderer by value, because the routine goes on after Show has
    // returned.
    static Routine LoadTexture(Path path, Ref<MeshRenderer> renderer) {
        const std::string address = "file://" + (path / SaveFile::Thumbnail).native();
        LogInfo("{}", address);
        const Asset<Texture> picture =
            co_await CWVR_IO::Instance()->GetOnlineTexture(address, CWVR_IO::Addresses::WebAndFiles);
        // When the picture does not load, the material keeps the texture it had.
        if (picture) renderer->OwnMaterial(PicturePart).SetTexture("_PicTex", picture);
    }

    std::vector<Ref<CustomizedItemData>> CustomizedDataItems;
};

REGISTER_COMPONENT(PolaroidArtworkLoader);

/// Loads one fixed save folder a second after it starts.
class LoadSavedArtwork : public Component {
public:
    // An absolute path here replaces the player's data folder altogether, as joining paths does.
    std::string ArtworkFolder;

    static void Describe(TypeInfo<LoadSavedArtwork>& type) {
        type.Field("ArtworkFolder", &LoadSavedArtwork::ArtworkFolder);
    }

private:
    void OnStart() override { Run(LoadSoon()); }

    Routine LoadSoon() {
        co_await Seconds(1);
        // A relative folder is one below the player's own.
        CWVR_IO::Instance()->Load(World::Current().DataFolder() / ArtworkFolder);
    }
};

REGISTER_COMPONENT(LoadSavedArtwork);

}  // namespace
}  // namespace cw
