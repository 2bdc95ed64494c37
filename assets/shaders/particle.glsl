#include "lib/soft_sprite.glsl"

#pass blend: Alpha, depth: Test, cull: Off
