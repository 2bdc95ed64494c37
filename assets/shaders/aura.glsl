// The glow in the air around a bright shape: draw the shape again with this. It is strongest where it faces the eye.

#include "lib/common.glsl"
#queue transparent

#default _Grow: 0.07
#default _Strength: 0.4
#default _Falloff: 0

VARYING vec3 vGlow;
VARYING vec3 vNormal;
VARYING vec3 vToEye;

#ifdef VERTEX
uniform float _Grow;  // metres by which the shape swells
uniform float _Strength;
uniform float _Falloff;  // how much is lost at the far end of a beam

void main() {
    vNormal = normalize(mat3(_Model) * aNormal);
    vec3 world = (_Model * vec4(aPosition, 1.0)).xyz + vNormal * _Grow;
    vToEye = _Eye.xyz - world;
    vGlow = aColor.rgb * _Tint.rgb * _Strength * (1.0 - _Falloff * aUv2.y);
    gl_Position = _WorldToClip * vec4(world, 1.0);
}
#else
void main() {
    float facing = max(dot(normalize(vNormal), normalize(vToEye)), 0.0);
    facing *= facing;
    fragColor = vec4(vGlow * facing * facing, 1.0);
}
#endif

#pass blend: Add, depth: Test
