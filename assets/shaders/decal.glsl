// Paint and paper on a surface: lit like it, and drawn before anything else that is transparent.

#define MATTE
#include "transparent.glsl"
#queue 2600
