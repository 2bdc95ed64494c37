/*
 * Maps layer names to bit positions and reads masks from scene data. A name's place in
 * "layers.yaml" is its index, so the third name has index 2 and bit 4.
 */
#include "platform/scene/layers.h"

#include "platform/scene/world.h"

namespace cw {
namespace {

class LayerTable : public System {
public:
    LayerTable() {
        const DataNode list = *World::Current().Files().ReadData("layers.yaml");
        // A mask has 32 bits, so 31 is the highest index that `LayerMask::Of` can shift by.
        if (list.Items().size() > 32) list.Fail("there is room for 32 layers");
        for (const DataNode& name : list.Items()) m_names.push_back(name.Text());
    }

    std::optional<Layer> Find(std::string_view name) const {
        const auto found = std::ranges::find(m_names, name);
        if (found == m_names.end()) return std::nullopt;
        return Layer{static_cast<int>(found - m_names.begin())};
    }

private:
    std::vector<std::string> m_names;
};

}  // namespace

Layer Layer::Named(std::string_view name) {
    if (const auto layer = Service<LayerTable>().Find(name)) return *layer;
    throw std::logic_error(fmt::format("unknown layer '{}'", name));
}

Layer Layer::FromData(const DataNode& name) {
    if (const auto layer = Service<LayerTable>().Find(name.Text())) return *layer;
    name.Fail(fmt::format("unknown layer '{}'", name.Text()));
}

// Nested forms are read by recursion. With A at 0 and C at 2, `{ except: [A, C] }` removes the
// bits 1 | 4 = 5 from all 32. An empty list gives an empty mask.
LayerMask LayerMask::FromData(const DataNode& node) {
    if (node.IsScalar()) return node.Text() == "all" ? All() : Of(Layer::FromData(node));
    if (node.IsMap()) return All().Without(FromData(node["except"]));
    LayerMask mask;
    for (const DataNode& name : node.Items()) mask = mask | FromData(name);
    return mask;
}

}  // namespace cw
