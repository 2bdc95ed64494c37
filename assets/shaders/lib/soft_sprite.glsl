// An unlit colour that fades out towards the rim of a sprite. Define RIBBON first to fade only across a line.

#include "lib/common.glsl"

#queue transparent
#default _Color: 1
#default _Softness: 1

VARYING vec2 vOffset;
VARYING vec4 vColor;

#ifdef VERTEX
uniform vec4 _Color;

void main() {
    vOffset = aUv2 * 2.0 - 1.0;
#ifdef RIBBON
    vOffset.x = 0.0;
#endif
    vColor = aColor * _Tint * _Color;
    gl_Position = _WorldToClip * (_Model * vec4(aPosition, 1.0));
}
#else
uniform float _Softness;  // the share of the radius over which it fades

void main() {
    float cover = clamp((1.0 - dot(vOffset, vOffset)) / _Softness, 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * cover * cover);
}
#endif
