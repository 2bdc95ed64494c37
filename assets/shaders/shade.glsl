// Dirt on a surface. It only darkens, so it needs no lighting of its own.

#include "unlit_transparent.glsl"
#queue 2605
