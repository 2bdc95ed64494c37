// Lays a capture over the paint (pass 0) and the mask (pass 1).

#include "lib/blit.glsl"
#include "lib/paint.glsl"

#default Pressure: 1
#default texelSize: 0.002

#ifdef FRAGMENT
uniform sampler2D SourceTex, SeamTex;
uniform float texelSize, Pressure;

// A seam takes its neighbours' paint, or filtering would draw a bare line along it. A key sprays without any pressure.
float Cover() {
    vec4 around = max(textureGather(SourceTex, vUv + 0.5 * texelSize), textureGather(SourceTex, vUv - 0.5 * texelSize));
    float spread = max(max(around.x, around.y), max(around.z, around.w));
    return mix(texture(SourceTex, vUv).r, spread, texture(SeamTex, vUv).b) * mix(0.3, 0.7, Pressure);
}
#endif

#pass depth: Off, cull: Off
#ifdef FRAGMENT
uniform sampler2D DestTex;
uniform vec4 PaintColor;

void main() { fragColor = Coat(texelFetch(DestTex, ivec2(gl_FragCoord.xy), 0), PaintColor.rgb, Cover()); }
#endif

#pass depth: Off, cull: Off
#ifdef FRAGMENT
uniform float Metalic;

void main() { fragColor = CoatMask(texelFetch(SeamTex, ivec2(gl_FragCoord.xy), 0), Metalic, Cover()); }
#endif
