// A column of light that marks something from afar. `_HighLight_Strength` scales it, so that it can give way as the
// viewer comes near.

#include "lib/common.glsl"
#queue transparent
#default _HighLight_Strength: 1

VARYING vec4 vColor;
VARYING float vHeight;

#ifdef VERTEX
void main() {
    vColor = aColor * _Tint;
    vHeight = aUv2.y;
    gl_Position = _WorldToClip * (_Model * vec4(aPosition, 1.0));
}
#else
uniform float _HighLight_Strength;

void main() {
    float bands = 0.8 + 0.2 * sin(vHeight * 18.0 - _Eye.w * 5.0);
    fragColor = vec4(vColor.rgb, _HighLight_Strength * 0.6 * bands * (1.0 - vHeight));
}
#endif

#pass blend: Add, depth: Test, cull: Off
