// A paint surface. `paint/stencil_surface` is the same with the stencil that is being aimed at it or that lies on it:
// the software renderer pays for the stencil's code in every pixel, whether one shows or not.

#include "lib/painted.glsl"
#ifdef STENCIL
#include "lib/stencil.glsl"
#endif

#pass
#ifdef FRAGMENT
#ifdef STENCIL
uniform float _StencilPreviewOn, _StencilOn;
#endif

void main() {
    vec4 mask = textureLod(_PaintMask, vUv2, 0.0);
    Surface surface = Painted(StandardSurface(), textureLod(_PaintTex, vUv2, 0.0), mask);
#ifdef STENCIL
    const vec3 cardboard = vec3(0.72, 0.57, 0.38);
    surface.albedo = mix(surface.albedo, cardboard, 0.8 * _StencilOn * Shielding(mask.b));
    vec4 preview = StencilAt(OnStencil(vUv2, textureSize(_PaintTex, 0)));
    fragColor = vec4(mix(Shade(surface), preview.rgb, 0.55 * _StencilPreviewOn * preview.a), 1.0);
#else
    fragColor = vec4(Shade(surface), 1.0);
#endif
}
#endif
