// The standard surface without highlights or reflections: for brick, concrete and whatever else fills the view.

#define MATTE
#include "standard.glsl"
