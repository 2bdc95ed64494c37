// One step of a drip, in the middle of a window of the paint (_MainTex, drawn to output 0) and of the mask (_UnderMask,
// drawn to output 1) at once.

#include "lib/blit.glsl"
#include "lib/paint.glsl"

#ifdef FRAGMENT
uniform vec4 _Color;
uniform float _Metallic;
uniform float _Radius;  // a share of the window's side
uniform vec2 _Steps;    // taken, and in all
uniform vec2 _WindowOrigin;  // where the window's first texel lies on the target

// This texel's place in the window.
vec2 Frag() { return gl_FragCoord.xy - _WindowOrigin; }

// The run thins as it spends its paint, wanders a little over the wall's grain, and swells into a bead where it stops.
float Cover() {
    float side = float(textureSize(_MainTex, 0).x);
    float spent = _Steps.x / _Steps.y;
    float bead = 1.0 - smoothstep(0.0, 5.0, _Steps.y - _Steps.x);
    float radius = _Radius * side * (mix(1.4, 0.7, sqrt(spent)) + 0.1 * sin(_Steps.x * 0.23 + _Steps.y) + 1.2 * bead);
    float wander = sin(_Steps.y * 7.0) * 1.6 + 0.3 * sin(_Steps.x * 0.09 + _Steps.y);
    float cover = clamp(radius + 0.5 - distance(Frag(), side * 0.5 + vec2(wander, 0.0)), 0.0, 1.0);
    return cover * cover;
}

uniform sampler2D _UnderMask;

ivec2 Texel() { return ivec2(Frag()); }
#endif

#pass depth: Off, cull: Off
#ifdef FRAGMENT
layout(location = 1) out vec4 maskColor;

void main() {
    float cover = Cover();
    fragColor = Coat(texelFetch(_MainTex, Texel(), 0), _Color.rgb, cover);
    maskColor = CoatMask(texelFetch(_UnderMask, Texel(), 0), _Metallic, cover);
}
#endif
