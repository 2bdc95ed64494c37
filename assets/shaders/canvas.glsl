// Panels, pictures, letters and icons in one pass; CanvasPainter writes the vertices.

#include "lib/common.glsl"
#queue transparent

VARYING vec2 vKind;   // x: a glyph of the atlas; y: a panel with a picture
VARYING vec4 vPanel;  // half width, half height, corner radius, outline width
VARYING vec4 vPlace;  // texture coordinates, and canvas units from the panel's centre
VARYING vec4 vColor;

#ifdef VERTEX
void main() {
    vKind = aNormal.xy;
    vPanel = aTangent;
    vPlace = vec4(aUv, aUv2);
    vColor = aColor;
    gl_Position = _WorldToClip * (_Model * vec4(aPosition, 1.0));
}
#else
uniform sampler2D _Atlas;
uniform sampler2D _MainTex;

float PanelCoverage() {
    vec2 corner = abs(vPlace.zw) - vPanel.xy + vPanel.z;
    float edge = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - vPanel.z;
    float pixel = max(length(fwidth(vPlace.zw)) * 0.7, 1e-4);
    float hollow = vPanel.w > 0.0 ? clamp(0.5 - (edge + vPanel.w) / pixel, 0.0, 1.0) : 0.0;
    return clamp(0.5 - edge / pixel, 0.0, 1.0) - hollow;
}

// Two samples across the pixel keep the thin stems of distant text from flickering.
float GlyphCoverage() {
    const float spread = 6.0;
    vec2 size = vec2(textureSize(_Atlas, 0));
    vec2 right = dFdx(vPlace.xy), up = dFdy(vPlace.xy);
    float pixel = clamp((length(right * size) + length(up * size)) * 0.42, 1e-3, 2.0 * spread);
    vec2 aside = clamp((right + up) * 0.22, -2.0 / size, 2.0 / size);
    vec2 field = vec2(textureLod(_Atlas, vPlace.xy + aside, 0.0).r, textureLod(_Atlas, vPlace.xy - aside, 0.0).r);
    return dot(clamp(0.5 + (field - 0.5) * (2.0 * spread / pixel), 0.0, 1.0), vec2(0.5));
}

void main() {
    fragColor = vColor * mix(vec4(1.0), texture(_MainTex, vPlace.xy), vKind.y);
    fragColor.a *= mix(PanelCoverage(), GlyphCoverage(), vKind.x);
}
#endif

#pass blend: Alpha, depth: Test, cull: Back
