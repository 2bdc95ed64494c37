// The passes over a whole texture of the paint surface.

#include "lib/blit.glsl"

#ifdef FRAGMENT
uniform float _SizeX, _SizeY;

// An image of the surface's own size arrives exactly, with no filtering in between.
vec4 Loaded(bool mirrored) {
    ivec2 size = ivec2(_SizeX, _SizeY), texel = ivec2(gl_FragCoord.xy);
    if (mirrored) texel.x = size.x - 1 - texel.x;
    if (textureSize(_MainTex, 0) == size) return texelFetch(_MainTex, texel, 0);
    return textureLod(_MainTex, (vec2(texel) + 0.5) / vec2(size), 0.0);
}
#endif

// 0: loads an image.
#pass depth: Off, cull: Off
#ifdef FRAGMENT
void main() { fragColor = Loaded(false); }
#endif

// 1: copies the paint.
#pass depth: Off, cull: Off
#ifdef FRAGMENT
uniform sampler2D _OldPaint;
void main() { fragColor = texelFetch(_OldPaint, ivec2(gl_FragCoord.xy), 0); }
#endif

// 2: copies the mask.
#pass depth: Off, cull: Off
#ifdef FRAGMENT
uniform sampler2D _OldMask;
void main() { fragColor = texelFetch(_OldMask, ivec2(gl_FragCoord.xy), 0); }
#endif

// 3: dries the mask by one step. Rounding down takes the wetness all the way to nothing.
#pass depth: Off, cull: Off
#ifdef FRAGMENT
uniform float _dryRun;
uniform vec4 _MaskVector;  // y: how much of the step to take

void main() {
    fragColor = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
    fragColor.g = floor(fragColor.g * 255.0 * mix(1.0, _dryRun, _MaskVector.y)) / 255.0;
}
#endif

// 4: loads an image mirrored in x.
#pass depth: Off, cull: Off
#ifdef FRAGMENT
void main() { fragColor = Loaded(true); }
#endif
