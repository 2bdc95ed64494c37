// One frame of spray along a segment, over a window of the paint (_MainTex, drawn to output 0) and of the mask
// (_StencilTex, drawn to output 1) at once.
//
// Spray is reckoned as a dose, which covers 1 - exp(-dose) of what is under it. Doses add up exactly as coats do, so
// summing the nozzle's pattern along the segment gives a line that shows no joints however it is cut into frames.

#include "lib/blit.glsl"
#include "lib/paint.glsl"
#include "lib/stencil.glsl"

#ifdef FRAGMENT
uniform vec4 _PaintColor;  // alpha: pressure
uniform float _Metallic;
uniform float _Force;
uniform float _first;

// The segment: its middle in the window's texels, its direction, and its ends as shares of the window's side.
uniform vec2 _Middle;
uniform float _FillerSpin, _leftX, _rightX;
// 1 against the wall and 0 at the cap's full reach: for the whole segment and for each end.
uniform float _raydist, _leftDist, _rightDist;
uniform float _leftCanRotation, _rightCanRotation;

uniform float _brushScaler, _InnerRadius, _OuterRadius, _Separation;
uniform float _SpatStrength, _SpatSize;
uniform sampler2D _SplatTex;
uniform float _Rotator;  // a new random angle for each brush
uniform float _spotTheDot, _dotSize, _dotDist;
uniform float _EnableStencil;
uniform vec2 _WindowOrigin;  // where the window's first texel lies on the target

// This texel's place in the window.
vec2 Frag() { return gl_FragCoord.xy - _WindowOrigin; }

const float OversprayRadii = 2.4;

float Texels(float radius) { return radius * _brushScaler * 512.0; }
vec2 Direction(float angle) { return vec2(cos(angle), sin(angle)); }

// Texels from the segment beyond which nothing changes. PaintCapSettings::ApplyToSprite mirrors it.
float Reach() { return Texels(3.0 * _OuterRadius + _Separation) + 2.0 * _brushScaler + 2.0; }

// The core (x) and the overspray (y) at an offset from the nozzle, `progress` of the way along the segment.
vec2 Pattern(vec2 offset, float progress) {
    float flare = clamp(2.0 * (_raydist - mix(_leftDist, _rightDist, progress)), -0.2, 0.2);
    float size = (1.0 + flare) * mix(0.7, 1.0, min(_PaintColor.a, 1.0));
    vec2 slit = Direction(-mix(_leftCanRotation, _rightCanRotation, progress));
    offset -= slit * clamp(dot(offset, slit), -Texels(_Separation), Texels(_Separation));

    float radii = length(offset) / (Texels(_OuterRadius) * size);
    // From afar the core loses its edge, inwards and outwards.
    float core = 1.0 - smoothstep(_InnerRadius / _OuterRadius * _raydist * _raydist, 2.1 - 1.1 * _raydist, radii);
    float overspray = max(1.0 - radii / OversprayRadii, 0.0);
    return vec2(core * core * core, overspray * overspray * (0.2 + 0.8 * overspray));
}

// The pattern averaged over the segment, of which only the stretch that can reach this texel is sampled.
vec2 SweptPattern(vec2 texel, vec2 along, vec2 ends) {
    float span = ends.y - ends.x;
    if (span < 0.01) return Pattern(texel, 0.5);
    vec2 stretch = clamp(dot(texel, along) + vec2(-Reach(), Reach()), ends.x, ends.y);
    float count = clamp(ceil((stretch.y - stretch.x) / (0.4 * Texels(_OuterRadius))), 1.0, 48.0);
    vec2 sum = vec2(0.0);
    for (float i = 0.5; i < count; ++i) {
        float at = mix(stretch.x, stretch.y, i / count);
        sum += Pattern(texel - along * at, (at - ends.x) / span);
    }
    return sum * (stretch.y - stretch.x) / (span * count);
}

// The dose under the nozzle in one frame. A quick hand gets more, so that its line thins but never breaks.
float Flow(float span) {
    float hurry = span / (1.2 * Texels(_OuterRadius));
    return 6.0 * _Force * sqrt(_PaintColor.a) * exp(-5.2 * (1.0 - _raydist)) * sqrt(1.0 + hurry * hurry);
}

// A dose, delivered as droplets that land by chance. Up to a size of 1 each hits one texel; above, it is a round blot.
float Droplets(float dose) {
    float pitch = max(_SpatSize, 1.0);
    vec2 point = (Frag() + floor(_Rotator * vec2(37.0, 53.0))) / pitch;
    vec3 chance = Scatter(floor(point), _Rotator * 577.0);
    float blot = clamp((0.1 + 0.3 * chance.z * chance.z - length(fract(point) - 0.5)) * pitch + 0.5, 0.0, 1.0);
    return floor(dose / _SpatSize + chance.x) * _SpatSize * (0.4 + 1.2 * chance.y) * (pitch > 1.0 ? blot * blot : 1.0);
}

float StrayDot(vec2 fromNozzle) {
    vec2 landing = Direction(_Rotator) * Texels(_OuterRadius) * (1.2 + 3.6 * _dotDist);
    float radius = min(_dotSize, 0.001) * 1100.0 * _brushScaler;
    return _spotTheDot * min(_PaintColor.a * 2.0, 1.0) * clamp(radius + 0.4 - distance(fromNozzle, landing), 0.0, 1.0);
}

// How much of this texel the brush covers; negative where it does not reach.
float Cover() {
    float side = float(textureSize(_MainTex, 0).x);
    vec2 texel = Frag() - _Middle;
    vec2 along = Direction(_FillerSpin);
    vec2 ends = (vec2(_leftX, _rightX) - 0.5) * (side - 1.0);

    vec2 dose = SweptPattern(texel, along, ends) * Flow(ends.y - ends.x);
    vec2 turn = Direction(_Rotator);
    float gust = textureLod(_SplatTex, mat2(turn, -turn.y, turn.x) * texel / Texels(8.0 * _OuterRadius), 0.0).r;
    // A cap spits as it opens.
    float mist = _SpatStrength * (dose.x + dose.y * (0.15 + 0.3 * gust) * (1.0 + _first));
    float haze = 0.5 * max(1.0 - _SpatSize, 0.0);
    float cover = 1.0 - exp(-(dose.x * (1.0 - _SpatStrength) + haze * mist + Droplets((1.0 - haze) * mist)));
    cover = max(cover, StrayDot(texel - along * ends.y));

    // A spray too large for the window thins out before its edge.
    cover *= 1.0 - smoothstep(0.42, 0.5, length(vUv - 0.5));
    cover *= 1.0 - _EnableStencil * Shielding(texelFetch(_StencilTex, ivec2(Frag()), 0).b);
    // Rounding by chance lets a mist too faint for eight bits add up all the same.
    cover = floor(cover * 255.0 + Scatter(Frag(), _Rotator * 911.0).z * 0.999) / 255.0;

    float fromSegment = length(texel - along * clamp(dot(texel, along), ends.x, ends.y));
    return fromSegment < Reach() && _PaintColor.a > 0.0 ? cover : -1.0;
}

ivec2 Texel() { return ivec2(Frag()); }
#endif

#pass depth: Off, cull: Off
#ifdef FRAGMENT
layout(location = 1) out vec4 maskColor;

void main() {
    float cover = Cover();
    vec4 paint = texelFetch(_MainTex, Texel(), 0);
    fragColor = cover < 0.0 ? paint : Coat(paint, _PaintColor.rgb, cover);
    maskColor = CoatMask(texelFetch(_StencilTex, Texel(), 0), _Metallic, max(cover, 0.0));
}
#endif
