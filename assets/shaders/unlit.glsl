#define OPAQUE
#include "lib/unlit.glsl"

#pass
