// A surface from the standard properties: `fragColor = vec4(Shade(StandardSurface()), 1.0);`
// What a material leaves out is compiled out (NO_GRIME, NO_EMISSION, NO_MAIN_TEX, NO_RELIEF: see shader.h), and
// PACKED reads the texture and its relief from one packed texture.

#include "lib/surface.glsl"

#default _Color: 1
#default _BumpMap: flat
#default _BumpScale: 1
#default _Tiling: 1
#default _Smoothness: 0.3
#default _Emission: 1

#ifdef FRAGMENT
uniform sampler2D _MainTex;  // alpha: how far _EmissionColor glows
uniform sampler2D _BumpMap;  // red and green: slope; blue: scales _Smoothness; alpha: scales _Metallic and the tint
uniform vec4 _Color;
uniform vec2 _Tiling;  // repeats per metre
uniform float _BumpScale;
uniform float _Metallic;
uniform float _Smoothness;
uniform vec3 _EmissionColor;
uniform float _Emission;
uniform float _Grime;  // from 0 to 1: stains, larger than the texture, that hide its repeats
#ifdef PACKED
uniform sampler2D _PackedTex;  // red and green: where the colour lies in its plane; blue and alpha: the slopes
uniform vec3 _PackedBase, _PackedAlongRed, _PackedAlongGreen, _PackedGloss;
uniform float _PackedFinish;
#endif

float Stains() {
    vec3 wave = abs(fract(vPosition * vec3(0.171, 0.083, 0.149) + vPosition.zxy * vec3(0.053, 0.047, 0.031)) - 0.5);
    wave = abs(fract(wave.yzx * 1.3 + vPosition * vec3(0.37, 0.11, 0.29)) - 0.5) * 2.0;
    wave *= wave * (3.0 - 2.0 * wave);
    return dot(wave, vec3(1.0 / 3.0));
}

vec4 MainColor() {
#ifdef NO_MAIN_TEX
    return vec4(1.0);
#else
    return texture(_MainTex, vUv * _Tiling);
#endif
}

Surface StandardSurface() {
#ifdef PACKED
    vec4 both = texture(_PackedTex, vUv * _Tiling);
    vec4 color = vec4(_PackedBase + _PackedAlongRed * both.r + _PackedAlongGreen * both.g, 1.0);
    vec4 relief = vec4(both.ba, clamp(dot(vec3(both.rg, 1.0), _PackedGloss), 0.0, 1.0), _PackedFinish);
#else
    vec4 color = MainColor();
#endif
    Surface surface;
#ifdef NO_RELIEF
    surface.albedo = color.rgb * _Color.rgb * vColor.rgb;
    surface.normal = normalize(vNormal);
    surface.metallic = _Metallic;
    surface.smoothness = _Smoothness;
#else
#ifndef PACKED
    vec4 relief = texture(_BumpMap, vUv * _Tiling);
#endif
    surface.albedo = color.rgb * _Color.rgb * mix(vec3(0.7), vColor.rgb, relief.a);
    surface.normal = Bend((relief.rg - 128.0 / 255.0) * (2.0 * _BumpScale));
    surface.metallic = _Metallic * relief.a;
    surface.smoothness = _Smoothness * relief.b;
#endif
#ifndef NO_GRIME
    surface.albedo *= 1.0 + _Grime * (0.2 - 0.6 * Stains());
#endif
#ifdef NO_EMISSION
    surface.emission = vec3(0.0);
#else
    surface.emission = ToLinear(_EmissionColor * color.rgb * vColor.rgb) * (_Emission * color.a);
#endif
    return surface;
}
#endif
