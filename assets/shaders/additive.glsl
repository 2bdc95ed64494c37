#include "lib/unlit.glsl"
#queue transparent

#pass blend: Add, depth: Test, cull: Off
