// A bubble: clear in the middle, bright at the rim.

#include "lib/common.glsl"
#queue transparent

VARYING float vRim;

#ifdef VERTEX
void main() {
    vec4 world = _Model * vec4(aPosition, 1.0);
    vRim = 1.0 - abs(dot(normalize(mat3(_Model) * aNormal), normalize(_Eye.xyz - world.xyz)));
    gl_Position = _WorldToClip * world;
}
#else
void main() { fragColor = vec4(0.1, 0.83, 1.0, 0.05 + 0.6 * vRim * vRim); }
#endif

#pass blend: Alpha, depth: Test
