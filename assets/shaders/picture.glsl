// A picture that fills its shape, displayed exactly.

#define OPAQUE
#define _MainTex _PicTex
#default _Fit: 1
#include "lib/unlit.glsl"

#pass
