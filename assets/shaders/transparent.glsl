// The standard surface, seen through by the alpha of _Color and _MainTex.

#include "lib/standard.glsl"
#queue transparent

#pass blend: Alpha, depth: Test
#ifdef FRAGMENT
void main() { fragColor = vec4(Shade(StandardSurface()), _Color.a * MainColor().a); }
#endif
