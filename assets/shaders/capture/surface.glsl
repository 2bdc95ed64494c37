// A mesh with the paint that was captured for it.

#include "lib/painted.glsl"

#pass
#ifdef FRAGMENT
uniform sampler2D baseTexture;

void main() {
    Surface surface = StandardSurface();
    surface.albedo *= texture(baseTexture, vUv * _Tiling).rgb;
    fragColor = vec4(Shade(Painted(surface, texture(_PaintTex, vUv2), texture(_PaintMask, vUv2))), 1.0);
}
#endif
