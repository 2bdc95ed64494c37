// Takes a step of wetness off a mask, down to a floor.

#include "lib/blit.glsl"

#default dryRate: 0.004

#pass depth: Off, cull: Off
#ifdef FRAGMENT
uniform float dryRate, dryFloor;

void main() {
    fragColor = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
    fragColor.g = max(fragColor.g - dryRate, min(fragColor.g, dryFloor));
}
#endif
