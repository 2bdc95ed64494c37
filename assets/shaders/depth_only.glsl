#include "lib/common.glsl"

#pass cull: Off
#ifdef VERTEX
void main() { gl_Position = _WorldToClip * (_Model * vec4(aPosition, 1.0)); }
#else
void main() {}
#endif
