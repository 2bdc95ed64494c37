#include "lib/soft_sprite.glsl"

#pass blend: Add, depth: Test, cull: Off
