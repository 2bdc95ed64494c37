// What every shader that a camera draws with may use.

#define MOST_LAMPS 3

// Mirrors ViewBlock in view_block.h. Colours are linear light.
layout(std140, binding = 0) uniform View {
    mat4 _WorldToClip;
    mat4 _ClipToWorld;
    mat4 _WorldToShadow;
    vec4 _Eye;         // w: seconds of game time
    vec4 _TowardsSun;  // w: the width of a shadow texel in metres
    vec4 _SunLight;    // w: exposure
    vec4 _SkyAmbient;
    vec4 _GroundAmbient;
    vec4 _Fog;           // w: density
    vec4 _VolumeOrigin;  // w: the width of a cell in metres
    vec4 _VolumeScale;
    vec4 _LampPosition[MOST_LAMPS];  // w: 1 / range²
    vec4 _LampLight[MOST_LAMPS];     // w: the cone's offset
    vec4 _LampAxis[MOST_LAMPS];      // scaled by the cone's slope
};

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec2 aUv2;
layout(location = 5) in vec4 aColor;
uniform mat4 _Model;
uniform vec4 _Tint;
#endif

// A gamma of 2 stands in for sRGB: there and back is exact, and costs next to nothing.
vec3 ToLinear(vec3 displayed) { return displayed * displayed; }

// Leaves everything below the shoulder as it is, so that paint keeps its colour, and rolls the rest off towards white.
vec3 ToDisplay(vec3 light) {
    const float shoulder = 0.6;
    light *= _SunLight.w;
    vec3 over = max(light - shoulder, 0.0);
    return sqrt(min(light, shoulder) + over * (1.0 - shoulder) / (over + 1.0 - shoulder));
}
