// One colour over the whole picture.

#include "lib/blit.glsl"

#pass blend: Alpha, depth: Off, cull: Off
#ifdef FRAGMENT
uniform vec4 _Color;

void main() { fragColor = _Color; }
#endif
