// Puts a stencil into a whole texture of the paint surface.

#include "lib/blit.glsl"
#include "lib/paint.glsl"
#include "lib/stencil.glsl"

#ifdef FRAGMENT
vec4 Under() { return texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0); }
#endif

// 0: paints it.
#pass depth: Off, cull: Off
#ifdef FRAGMENT
void main() {
    vec2 point = OnStencil(vUv, textureSize(_MainTex, 0));
    vec4 stencil = StencilAt(point);
    fragColor = BeyondStencil(point) > _StencilBorderPercent + 0.05 ? Under() : Coat(Under(), stencil.rgb, stencil.a);
}
#endif

// 1: leaves the texture as it is.
#pass depth: Off, cull: Off
#ifdef FRAGMENT
void main() { fragColor = Under(); }
#endif

// 2: makes it the mask's stencil.
#pass depth: Off, cull: Off
#ifdef FRAGMENT
void main() {
    fragColor = Under();
    fragColor.b = PackStencil(OnStencil(vUv, textureSize(_MainTex, 0)));
}
#endif
