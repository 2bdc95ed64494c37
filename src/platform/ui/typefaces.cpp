/*
 * Opens the fonts through FreeType and turns a character into an outline, a box and an advance.
 * Glyphs are loaded unscaled, in the font's own units, and divided by its units per em, so one
 * result serves every type size: 1024 units at 2048 to the em become 0.5.
 */
#include "platform/ui/typefaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "platform/scene/settings.h"

namespace cw {
namespace {

/// In the order of `UIFont`.
constexpr std::array FontFiles{"Inter-Medium.otf", "Inter-Bold.otf", "InterDisplay-BlackItalic.otf"};

struct Tracer {
    Outline& outline;
    float unitsPerEm;

    Vec2 Ems(const FT_Vector* point) const { return Vec2(point->x, point->y) / unitsPerEm; }

    // Makes a FreeType callback out of an `Outline` method, with as many points as that takes.
    // Returning 0 tells FreeType to go on.
    template <auto Step, class... Points>
    static int Follow(Points... points, void* user) {
        const Tracer& tracer = *static_cast<Tracer*>(user);
        (tracer.outline.*Step)(tracer.Ems(points)...);
        return 0;
    }
};

using Point = const FT_Vector*;
// The shift and delta left out here are zero, so coordinates arrive unchanged.
constexpr FT_Outline_Funcs TraceSteps{
    Tracer::Follow<&Outline::MoveTo, Point>,
    Tracer::Follow<&Outline::LineTo, Point>,
    Tracer::Follow<&Outline::QuadraticTo, Point, Point>,
    Tracer::Follow<&Outline::CubicTo, Point, Point, Point>,
};

}  // namespace

Typefaces::Typefaces() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) throw std::runtime_error("FreeType does not start");
    // Owned before any face is opened, so a throw below still releases the library and the faces
    // opened so far.
    m_library.reset(library, FT_Done_FreeType);
    for (const char* name : FontFiles) {
        const Path file = Path(Service<Settings>().Get("FontFolder")) / name;
        if (FT_New_Face(library, file.c_str(), 0, &m_faces.emplace_back())) {
            throw std::runtime_error(fmt::format("cannot open the font {}", file.string()));
        }
    }
}

Typefaces::Letter Typefaces::Load(UIFont font, char32_t code) const {
    const FT_Face face = m_faces[static_cast<size_t>(font)];
    Letter letter{.box = {{}, {}}};
    // On failure the letter has no outline and no advance, so it takes up no room.
    if (FT_Load_Char(face, code, FT_LOAD_NO_SCALE)) return letter;

    Tracer tracer{letter.outline, static_cast<float>(face->units_per_EM)};
    FT_Outline_Decompose(&face->glyph->outline, &TraceSteps, &tracer);
    FT_BBox box;
    // This box encloses the control points too: it may exceed the curves but does not cut into
    // them.
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    letter.box = {Vec2(box.xMin, box.yMin) / tracer.unitsPerEm, Vec2(box.xMax, box.yMax) / tracer.unitsPerEm};
    letter.advance = face->glyph->advance.x / tracer.unitsPerEm;
    return letter;
}

}  // namespace cw
