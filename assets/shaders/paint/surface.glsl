// A paint surface, with the stencil that is being aimed at it or that lies on it.

#include "lib/painted.glsl"
#include "lib/stencil.glsl"

#pass
#ifdef FRAGMENT
uniform float _StencilPreviewOn, _StencilOn;

void main() {
    const vec3 cardboard = vec3(0.72, 0.57, 0.38);
    vec4 mask = textureLod(_PaintMask, vUv2, 0.0);
    Surface surface = Painted(StandardSurface(), textureLod(_PaintTex, vUv2, 0.0), mask);

    surface.albedo = mix(surface.albedo, cardboard, 0.8 * _StencilOn * Shielding(mask.b));
    vec4 preview = StencilAt(OnStencil(vUv2, textureSize(_PaintTex, 0)));
    fragColor = vec4(mix(Shade(surface), preview.rgb, 0.55 * _StencilPreviewOn * preview.a), 1.0);
}
#endif
