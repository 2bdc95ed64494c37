#include "lib/standard.glsl"

#pass
#ifdef FRAGMENT
void main() { fragColor = vec4(Shade(StandardSurface()), 1.0); }
#endif
