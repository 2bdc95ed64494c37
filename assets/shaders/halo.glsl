// The glare round a lamp. It blows a tiny quad up into a sprite that faces the eye, so the quad may be part of a model.

#include "lib/common.glsl"

#queue 2900

VARYING vec2 vOffset;
VARYING vec3 vColor;

#pass blend: Add, depth: Test, cull: Off
#ifdef VERTEX
uniform float _Radius;

void main() {
    vec3 center = (_Model * vec4(aPosition, 1.0)).xyz;
    vec3 toEye = normalize(_Eye.xyz - center);
    vec3 right = normalize(cross(toEye, vec3(0.001, 1.0, 0.0)));
    vOffset = aUv2 * 2.0 - 1.0;
    vColor = aColor.rgb * _Tint.rgb;
    // It stands in front of the lamp, whose own shade would cut it off.
    gl_Position = _WorldToClip * vec4(center + (right * vOffset.x + cross(right, toEye) * vOffset.y + toEye * 0.6) * _Radius, 1.0);
}
#else
void main() {
    float spread = dot(vOffset, vOffset);
    fragColor = vec4(vColor, 0.7 * max(1.0 - spread, 0.0) / (1.0 + 22.0 * spread));
}
#endif
