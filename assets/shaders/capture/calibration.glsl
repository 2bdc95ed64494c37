// Makes the first mask from a capture of the whole mesh: blue marks the seams, the texels just off the mesh.

#include "lib/blit.glsl"

#default TexelSize: 0.002

#pass depth: Off, cull: Off
#ifdef FRAGMENT
uniform float TexelSize;

void main() {
    vec4 around = max(textureGather(_MainTex, vUv + 0.5 * TexelSize, 2), textureGather(_MainTex, vUv - 0.5 * TexelSize, 2));
    bool seam = texture(_MainTex, vUv).b < 0.5 && any(greaterThan(around, vec4(0.5)));
    fragColor = vec4(0.0, 0.0, float(seam), 1.0);
}
#endif
