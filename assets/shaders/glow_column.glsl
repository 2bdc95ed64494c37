// Light that rises from the foot of a shape in moving bands, and fades towards its top. `_HighLight_Strength` scales
// it, so that a marker can give way as the viewer comes near.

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
    float bands = 0.8 + 0.2 * sin(vHeight * 22.0 - _Eye.w * 7.0);
    fragColor = vec4(vColor.rgb, _HighLight_Strength * 0.75 * bands * (1.0 - vHeight) * (1.0 - vHeight));
}
#endif

#pass blend: Alpha, depth: Test, cull: Off
