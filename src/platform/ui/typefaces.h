#pragma once

#include "platform/ui/glyph_atlas.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace cw {

/// The font files of the setting "FontFolder". One that cannot be opened throws.
class Typefaces {
public:
    /// In ems.
    struct Letter {
        Outline outline;
        UIArea box;
        float advance = 0;
    };

    Typefaces();

    /// The font's stand-in for a character that it lacks.
    Letter Load(UIFont font, char32_t code) const;

private:
    std::shared_ptr<FT_LibraryRec_> m_library;  ///< Closes the faces too.
    std::vector<FT_FaceRec_*> m_faces;
};

}  // namespace cw
