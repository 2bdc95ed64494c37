/*
 * Draws letters and icons into one shared image as distance fields the first time each is asked
 * for, and remembers where they lie. A lookup that misses samples the shape into the next free
 * place of the current row. `GetTexture` then sends the rows that changed since its last call, so
 * ask for the glyphs before fetching the texture.
 */
#include "platform/ui/glyph_atlas.h"

#include "platform/render/graphics.h"
#include "platform/ui/typefaces.h"

namespace cw {
namespace {

const IVec2 AtlasSize{2048, 1024};
constexpr int Spread = 6;  // Texels from an edge to the end of its field; canvas.glsl has the same number.
constexpr float TexelsPerEm = 44;
constexpr float TexelsPerIcon = 60;
constexpr float IconGrid = 24;
constexpr float IconLineWidth = 2;

Outline ReadIconPath(const DataNode* path) {
    if (!path) return {};
    Result<Outline> outline = Outline::Parse(path->Text());
    if (!outline) path->Fail(outline.Message());
    return *std::move(outline);
}

}  // namespace

GlyphAtlas::GlyphAtlas()
    : m_typefaces(std::make_unique<Typefaces>()), m_iconPaths(*World::Current().Files().ReadData("icons/icons.yaml")) {}

// Stands here because destroying the `unique_ptr` needs the complete `Typefaces`, which the header
// only declares.
GlyphAtlas::~GlyphAtlas() = default;

const Glyph& GlyphAtlas::Letter(UIFont font, char32_t code) {
    const auto [entry, isNew] = m_letters.try_emplace({font, code});
    if (isNew) {
        const Typefaces::Letter letter = m_typefaces->Load(font, code);
        entry->second = Add(letter.box, TexelsPerEm, [&](Vec2 point) { return letter.outline.SignedDistance(point); });
        // Set after `Add`, so that a letter with an empty box still moves the text on.
        entry->second.advance = letter.advance;
    }
    return entry->second;
}

const Glyph& GlyphAtlas::Icon(const std::string& name) {
    if (const auto known = m_icons.find(name); known != m_icons.end()) return known->second;
    const DataNode& icon = m_iconPaths[name];
    const Outline lines = ReadIconPath(icon.IsMap() ? icon.Find("line") : &icon);
    const Outline solid = ReadIconPath(icon.IsMap() ? icon.Find("fill") : nullptr);
    return m_icons[name] = Add(UIArea::Around({}, Vec2(1)), TexelsPerIcon, [&](Vec2 point) {
               // Icon paths count y downwards from the top left corner: (-0.5, 0.5) becomes (0,
               // 0).
               const Vec2 onGrid = Vec2(0.5f + point.x, 0.5f - point.y) * IconGrid;
               // An outline without segments is infinitely far away, so the other one decides.
               return (std::min(lines.Distance(onGrid), solid.SignedDistance(onGrid)) - IconLineWidth / 2) / IconGrid;
           });
}

Glyph GlyphAtlas::Add(UIArea box, float texelsPerUnit, const std::function<float(Vec2)>& distance) {
    if (box.IsEmpty()) return {};
    const IVec2 size = IVec2(glm::ceil((box.max - box.min) * texelsPerUnit)) + 2 * Spread;
    // A full row is closed, and the next starts below its tallest glyph.
    if (m_next.x + size.x > AtlasSize.x) m_next = {0, m_next.y + std::exchange(m_rowHeight, 0)};
    if (m_next.y + size.y > AtlasSize.y) return {};
    if (m_image.texels.empty()) m_image = Image(AtlasSize.x, AtlasSize.y);

    // The margin holds the fading field: an icon gains 6 / 60 = 0.1 units on each side and takes
    // 72 x 72 texels.
    const Vec2 corner = box.min - Spread / texelsPerUnit;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const float texels = distance(corner + (Vec2(x, y) + 0.5f) / texelsPerUnit) * texelsPerUnit;
            // An edge gives 0.5, 6 texels inside gives 1 and 6 texels outside gives 0.
            m_image.Set(m_next.x + x, m_next.y + y, {Clamp01(0.5f - texels / (2 * Spread))});
        }
    }

    const Glyph glyph{{corner, corner + Vec2(size) / texelsPerUnit},
                      {Vec2(m_next) / Vec2(AtlasSize), Vec2(m_next + size) / Vec2(AtlasSize)}};
    if (!m_firstUnsentRow) m_firstUnsentRow = m_next.y;
    m_rowHeight = std::max(m_rowHeight, size.y);
    m_next.x += size.x;
    return glyph;
}

const Asset<Texture>& GlyphAtlas::GetTexture() {
    if (const std::optional<int> row = std::exchange(m_firstUnsentRow, std::nullopt); row && m_texture) {
        m_texture->Update(m_image, {0, *row, AtlasSize.x, m_next.y + m_rowHeight - *row});
    } else if (row) {
        m_texture = std::make_shared<Texture>(m_image);
    }
    return m_texture;
}

}  // namespace cw
