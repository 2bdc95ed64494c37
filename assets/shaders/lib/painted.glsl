// A standard surface under a layer of paint, which lies along the second texture coordinates.

#include "lib/standard.glsl"
#include "lib/paint.glsl"

#default _PaintTex: clear
#default _PaintMask: clear
#default _PaintAlphaScalar: 1

#ifdef FRAGMENT
uniform sampler2D _PaintTex;
uniform sampler2D _PaintMask;
uniform float _PaintAlphaScalar;  // from -1 for no paint to 1

// Breaks a thin coat up into specks finer than the paint's texels, for as long as the eye is near enough to tell.
float Speckled(float cover) {
    vec2 speck = vUv2 * vec2(textureSize(_PaintTex, 0)) * 3.0;
    vec2 specksPerPixel = fwidth(speck);
    float visible = clamp(1.3 - 0.3 * (specksPerPixel.x + specksPerPixel.y), 0.0, 1.0);
    float jitter = (Scatter(floor(speck), 1.0).x - 0.5) * 3.4 * visible;
    return clamp(cover + jitter * cover * (1.0 - cover), 0.0, 1.0);
}

Surface Painted(Surface surface, vec4 paint, vec4 mask) {
    float shown = _PaintAlphaScalar * 0.5 + 0.5;
    float cover = Speckled(paint.a) * shown;
    float metallic = min(mask.r, paint.a) * shown;
    float wet = sqrt(mask.g) * cover;

    // Even a full coat follows the joints and pits of the wall; metal and wet paint fill the finest of them.
    float relief = min(0.8 + 0.55 * dot(surface.albedo, vec3(1.0 / 3.0)), 1.0);
    surface.albedo = mix(surface.albedo, paint.rgb * relief * (1.0 - 0.08 * wet), cover);
    surface.normal = normalize(mix(surface.normal, vNormal, cover * 0.3 + 0.3 * max(wet, metallic)));
    surface.metallic = surface.metallic * (1.0 - cover) + metallic;
    surface.smoothness = mix(mix(surface.smoothness, 0.25, cover), 0.8, max(wet, metallic));
    surface.emission *= 1.0 - cover;
    return surface;
}
#endif
