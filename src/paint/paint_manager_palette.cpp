/*
 * Keeps the palette's colour groups and the selected group and colour. Stepping wraps the index,
 * raises the change events and then passes the colour to the paint menu. Loading and removing edit
 * a copy of the groups, which AdoptGroups puts in place once it is complete, so an exception on
 * the way leaves the palette as it was.
 */
#include "paint/menus/paint_can_menu.h"
#include "paint/menus/paint_menu.h"
#include "paint/paint_manager.h"
#include "platform/scene/world.h"
#include "player/shared/helpers.h"

namespace cw {
namespace {

void RemoveAuthor(std::vector<PaintColorCollection>& groups, std::string_view author) {
    for (size_t removed = std::erase_if(groups, [&](const auto& group) { return group.Author == author; }); removed > 0;
         --removed) {
        LogInfo("Attempted to remove PaintGroup: {}", author);
    }
}

bool HoldsGroup(const std::vector<PaintColorCollection>& groups, const PaintColorCollection& group) {
    return std::ranges::any_of(groups, [&](const PaintColorCollection& held) {
        return held.Author == group.Author && held.Name == group.Name;
    });
}

}  // namespace

const std::shared_ptr<PaintColour>& PaintManager::GetColor(int groupIdx, int colorIdx) const {
    const PaintColours& colours = PaintColorGroups.at(Helpers::Wrap(groupIdx, std::ssize(PaintColorGroups))).Colours;
    return colours.at(Helpers::Wrap(colorIdx, std::ssize(colours)));
}

void PaintManager::StepColor(int step) {
    m_PaintColorIndex = Helpers::Wrap(m_PaintColorIndex + step, std::ssize(GetColors()));
    AnnounceColor();
}

void PaintManager::StepGroup(int step) {
    m_PaintGroupIndex = Helpers::Wrap(m_PaintGroupIndex + step, std::ssize(PaintColorGroups));
    // The new group may have fewer colours than the old one, so the colour starts over before a
    // listener asks for it.
    m_PaintColorIndex = 0;
    OnGroupChanged.Raise();
    AnnounceColor();
}

void PaintManager::AnnounceColor() {
    OnColorChanged.Raise(GetCurrentColor());
    UpdateColor();
}

void PaintManager::UpdateColor() {
    // Set before the menu test, so that it follows the selection even when there is no menu.
    m_currentColor = GetCurrentColor()->GetColor();
    const Ref<PaintMenu> menu = PaintMenu::Instance();
    if (!menu) return;
    menu->SetCurrentColor(m_currentColor);
    menu->SetMetallicValue(GetCurrentColor()->Metallic, false);
}

void PaintManager::LoadPaintGroups(std::string_view Author, bool AddTo) {
    std::vector<PaintColorCollection> groups = PaintColorGroups;
    for (const Asset<PaintGroupDocument>& document : PaintGroups) {
        PaintColorCollection group;
        if (const Result<void> read = group.LoadFromText(document->text); !read) {
            throw std::runtime_error(fmt::format("{}: {}", document->name, read.Message()));
        }
        // Without AddTo, a document by another author takes that author's groups out. With
        // documents by A and B and Author "A", A's groups are added and B's removed, while groups
        // of an author without a document stay.
        if (!AddTo && group.Author != Author) {
            RemoveAuthor(groups, group.Author);
            continue;
        }
        LogInfo("Attempted to add PaintGroup: {}", group.Author);
        // Author and name together identify a group, so loading the same documents twice adds no
        // duplicate.
        if (!HoldsGroup(groups, group)) groups.push_back(std::move(group));
    }
    AdoptGroups(std::move(groups));
}

void PaintManager::RemovePaintGroups(std::string_view Author) {
    std::vector<PaintColorCollection> groups = PaintColorGroups;
    RemoveAuthor(groups, Author);
    AdoptGroups(std::move(groups));
}

void PaintManager::AdoptGroups(std::vector<PaintColorCollection> groups) {
    if (groups.empty()) throw std::runtime_error("the palette would be left without a colour");
    PaintColorGroups = std::move(groups);
    // The palette may have shrunk: index 4 with three groups left becomes 2. The test for empty
    // above keeps this from reaching -1.
    m_PaintGroupIndex = std::min<int>(m_PaintGroupIndex, std::ssize(PaintColorGroups) - 1);
    m_PaintColorIndex = std::min<int>(m_PaintColorIndex, std::ssize(GetColors()) - 1);
    if (const Ref<PaintCanMenu> menu = PaintCanMenu::Instance()) menu->ShowColors(GetColors(), m_PaintColorIndex);
}

}  // namespace cw
