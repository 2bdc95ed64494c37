// A gradient with the level's sun or moon, stars, and one drifting layer of cloud.

#include "lib/common.glsl"

#default _Clouds: clouds

VARYING vec3 vRay;
// The same for every pixel, so worked out once for the corners.
flat VARYING vec3 vFogShown;

#pass depth: Test
#ifdef VERTEX
void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0;
    vec4 ahead = _ClipToWorld * vec4(corner, 0.9, 1.0);
    vRay = ahead.xyz / ahead.w - _Eye.xyz;
    vFogShown = ToDisplay(_Fog.rgb);
    gl_Position = vec4(corner, 1.0, 1.0);
}
#else
uniform sampler2D _Clouds;
uniform vec3 _Zenith;
uniform vec3 _Middle;
uniform vec3 _Horizon;
uniform vec3 _Glow;  // around the sun
uniform vec3 _CloudLit;
uniform vec3 _CloudShade;
uniform float _CloudCover;
uniform float _Stars;

float Starlight(vec3 ray) {
    vec3 at = ray * 110.0;
    vec3 chance = fract(floor(at) * vec3(0.1031, 0.1137, 0.0973));
    chance += dot(chance, chance.yzx + 33.33);
    float brightness = max(fract((chance.x + chance.y) * chance.z) - 0.95, 0.0) * 20.0;
    return brightness * max(1.0 - 3.5 * length(fract(at) - 0.5), 0.0);
}

void main() {
    vec3 ray = normalize(vRay);
    float height = max(ray.y, 0.0);
    float low = (1.0 - height) * (1.0 - height);
    float sunward = dot(ray, _TowardsSun.xyz);
    float glow = 0.05 / (1.05 - sunward);

    vec3 color = mix(_Zenith, _Middle, low);
    color = mix(color, _Horizon, low * low * (0.8 + 0.2 * sunward));
#ifndef NO_STARS
    color += _Stars * height * 2.0 * Starlight(ray);
#endif
    color += (1.0 - color) * min(_Glow * glow * 1.3 + smoothstep(0.9994, 0.9997, sunward), 1.0);

    // A cloud is lit where it thins towards the sun.
    vec2 at = ray.xz / (height + 0.18) * 0.19 + _Eye.w * vec2(0.0011, 0.0004);
    vec2 cloud = vec2(texture(_Clouds, at).r, texture(_Clouds, at * 3.0).g);
    float beyond = texture(_Clouds, at + _TowardsSun.xz * 0.016).r;
    float thickness = cloud.r + (cloud.g - 0.5) * 0.4 + _CloudCover - 1.0;
    float lit = clamp(0.75 + (cloud.r - beyond) * 2.6 - thickness * 1.5, 0.0, 1.0);
    vec3 cloudColor = mix(_CloudShade, _CloudLit, lit) + _Glow * (glow * 0.4);
    color = mix(color, cloudColor, smoothstep(-0.02, 0.15, thickness) * min(height * 7.0, 0.94));

    // Far ground fades into the fog, and so does the sky where they meet.
    color = mix(color, vFogShown, smoothstep(0.05, -0.02, ray.y));
    // Half a step of noise hides the bands of so gentle a gradient.
    fragColor = vec4(color + (fract(dot(gl_FragCoord.xy, vec2(0.7549, 0.5698))) - 0.5) / 255.0, 1.0);
}
#endif
