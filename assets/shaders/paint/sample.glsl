// A sample of one paint, on the little cans and spheres of the menus. It glows a little, to be judged in a dark level.

#include "lib/surface.glsl"

#default _Color: 1
#default _MetalicCutoff: 1

#pass
#ifdef FRAGMENT
uniform vec4 _Color;
uniform float _Smoothness, _MetalicCutoff, _Metallic;

void main() {
    float metallic = max(max(_Smoothness, 1.0 - _MetalicCutoff), _Metallic);
    vec3 albedo = _Color.rgb * vColor.rgb;
    vec3 glow = ToLinear(albedo) * (0.3 - 0.2 * metallic);
    albedo *= 0.75 + 0.2 * metallic;
    fragColor = vec4(Shade(Surface(albedo, normalize(vNormal), metallic, mix(0.55, 0.85, metallic), glow)), 1.0);
}
#endif
