#include "lib/unlit.glsl"
#queue transparent

#pass blend: Alpha, depth: Test, cull: Off
