// The vertex stage and the lighting of a lit surface. A fragment stage fills a Surface and calls Shade.
// Define MATTE first to leave out highlights and reflections, which are a third of the cost. NO_SUN leaves out the sun
// where the view has none (see shader.h).

#include "lib/common.glsl"

VARYING vec3 vPosition;
VARYING vec3 vNormal;
VARYING vec4 vTangent;
VARYING vec2 vUv;
VARYING vec2 vUv2;
VARYING vec4 vColor;
// Where the light volume and the shadow map are looked up, and in w how squarely the sun meets the surface. Each is
// linear in the position and the normal, so working them out per vertex loses nothing.
VARYING vec3 vInVolume;
VARYING vec4 vInShadowMap;

#ifdef VERTEX
void main() {
    mat3 axes = mat3(_Model);
    vec3 squaredScale = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
    vPosition = (_Model * vec4(aPosition, 1.0)).xyz;
    vNormal = normalize(axes * (aNormal / squaredScale));
    vTangent = vec4(normalize(axes * aTangent.xyz), aTangent.w);
    vUv = aUv;
    vUv2 = aUv2;
    vColor = aColor * _Tint;
    // Both look-ups step off the surface, which would otherwise shade itself.
    vInVolume = (vPosition + vNormal * _VolumeOrigin.w - _VolumeOrigin.xyz) * _VolumeScale.xyz;
    vInShadowMap = vec4((_WorldToShadow * vec4(vPosition + vNormal * (_TowardsSun.w * 1.5), 1.0)).xyz,
                        dot(vNormal, _TowardsSun.xyz));
    gl_Position = _WorldToClip * vec4(vPosition, 1.0);
}
#else

layout(binding = 13) uniform highp sampler2DShadow _ShadowMap;
layout(binding = 14) uniform highp sampler3D _LightVolume;
layout(binding = 15) uniform samplerCube _Probe;

struct Surface {
    vec3 albedo;  // as displayed (sRGB)
    vec3 normal;  // in the world, of unit length
    float metallic;
    float smoothness;
    vec3 emission;  // linear light
};

// The world normal for a slope along u and v.
vec3 Bend(vec2 slope) {
    return normalize(vNormal + vTangent.xyz * slope.x + cross(vNormal, vTangent.xyz) * (slope.y * vTangent.w));
}

void AddLight(Surface surface, vec3 toEye, vec3 toLight, vec3 light, inout vec3 diffuse, inout vec3 highlight) {
    light *= max(dot(surface.normal, toLight), 0.0);
    diffuse += light;
#ifndef MATTE
    float roughness = max((1.0 - surface.smoothness) * (1.0 - surface.smoothness), 0.03);
    float width = roughness * roughness;
    float alignment = max(dot(surface.normal, normalize(toEye + toLight)), 0.0);
    float spread = alignment * alignment * (width - 1.0) + 1.0;
    highlight += light * (width / (spread * spread * (roughness * 4.0 + 2.0)));
#endif
}

// The colour to display.
vec3 Shade(Surface surface) {
    const float brightestBakedLight = 4.0;
    vec3 toEye = _Eye.xyz - vPosition;
    float range = length(toEye);
    toEye /= range;

    vec4 baked = textureLod(_LightVolume, vInVolume, 0.0);
    float openness = baked.a * vColor.a;

    // Baked lamps have no direction; taking them to shine from above keeps the relief.
    vec3 diffuse = mix(_GroundAmbient.rgb, _SkyAmbient.rgb, surface.normal.y * 0.5 + 0.5) * openness +
                   baked.rgb * baked.rgb * (brightestBakedLight * (0.7 + 0.45 * surface.normal.y));
    vec3 highlight = vec3(0.0);
#ifndef NO_SUN
    float sunlit = texture(_ShadowMap, vInShadowMap.xyz) * clamp(vInShadowMap.w * 12.0, 0.0, 1.0);
    AddLight(surface, toEye, _TowardsSun.xyz, _SunLight.rgb * (sunlit * (0.6 + 0.4 * openness)), diffuse, highlight);
#endif
    for (int i = 0; i < LAMP_COUNT; ++i) {
        vec3 toLamp = _LampPosition[i].xyz - vPosition;
        float reach = min(dot(toLamp, toLamp) * _LampPosition[i].w, 1.0);
        toLamp = normalize(toLamp);
        float cone = clamp(_LampLight[i].w - dot(toLamp, _LampAxis[i].xyz), 0.0, 1.0);
        float falloff = (1.0 - reach) * (1.0 - reach) / (1.0 + 8.0 * reach);
        AddLight(surface, toEye, toLamp, _LampLight[i].rgb * (falloff * cone), diffuse, highlight);
    }

    vec3 albedo = ToLinear(surface.albedo);
#ifdef MATTE
    vec3 light = albedo * diffuse;
#else
    const float blurriestLevel = 6.0;
    vec3 mirrored = reflect(-toEye, surface.normal) * vec3(1.0, -1.0, 1.0);
    vec3 seen = ToLinear(textureLod(_Probe, mirrored, (1.0 - surface.smoothness) * blurriestLevel).rgb);
    seen *= (1.0 + seen) / _SunLight.w;  // Gives back some of the brightness that the display curve took.
    float grazing = 1.0 - max(dot(surface.normal, toEye), 0.0);
    grazing *= grazing;
    vec3 reflectance = mix(vec3(0.04), albedo, surface.metallic);
    vec3 fresnel = mix(reflectance, vec3(1.0), grazing * grazing * surface.smoothness * surface.smoothness);
    // Real metal has no diffuse part; metallic paint and worn steel have.
    vec3 light = albedo * diffuse * (1.0 - 0.7 * surface.metallic) + highlight * reflectance +
                 seen * fresnel * (0.4 + 0.6 * openness);
#endif
    // The air close by stays clear, or shade would turn milky.
    float haze = range * range / (range + 25.0) * _Fog.w;
    return ToDisplay(mix(light, _Fog.rgb, haze / (1.0 + haze)) + surface.emission);
}
#endif
