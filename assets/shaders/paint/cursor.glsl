// A ring and a dot in the paint's colour, edged in white so that they show on that very colour.

#include "lib/common.glsl"
#queue transparent

VARYING vec2 vPoint;

#pass blend: Alpha, depth: Test, cull: Off
#ifdef VERTEX
void main() {
    vPoint = aUv2 * 2.0 - 1.0;
    gl_Position = _WorldToClip * (_Model * vec4(aPosition, 1.0));
}
#else
uniform vec4 _Color;

void main() {
    float radius = length(vPoint);
    float pixels = min(abs(radius - 0.75), radius) / max(fwidth(radius), 1e-4);
    fragColor = vec4(mix(_Color.rgb, vec3(1.0), smoothstep(0.8, 1.5, pixels)), _Color.a * (1.0 - smoothstep(1.6, 2.4, pixels)));
}
#endif
