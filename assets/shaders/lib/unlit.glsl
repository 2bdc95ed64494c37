// Texture times colour times vertex colour, displayed exactly. Define OPAQUE first to ignore alpha.

#include "lib/common.glsl"

#default _Color: 1
#default _Tiling: 1

VARYING vec2 vUv;
VARYING vec4 vColor;

#ifdef VERTEX
uniform vec4 _Color;
uniform vec2 _Tiling;
uniform vec2 _Offset;
uniform bool _Fit;  // stretches the texture once over the shape, as a picture is

void main() {
    vUv = (_Fit ? aUv2 : aUv) * _Tiling + _Offset;
    vColor = aColor * _Tint * _Color;
    gl_Position = _WorldToClip * (_Model * vec4(aPosition, 1.0));
}
#else
uniform sampler2D _MainTex;

void main() {
    fragColor = texture(_MainTex, vUv) * vColor;
#ifdef OPAQUE
    fragColor.a = 1.0;
#endif
}
#endif
