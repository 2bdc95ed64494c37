// What the shaders that write or show paint have in common. The paint texture holds colour with straight alpha; the
// mask holds metallic in red, wetness in green and the stencil in blue.

// Three unrelated numbers from 0 to 1 for a point of a grid.
vec3 Scatter(vec2 cell, float seed) {
    vec3 mixed = fract(vec3(cell, seed) * vec3(0.1031, 0.1030, 0.0973));
    mixed += dot(mixed, mixed.yxz + 33.33);
    return fract((mixed.xxy + mixed.yxx) * mixed.zyx);
}

// Bare texels take the colour even where the coat is nothing: filtering would otherwise blend their black into its edge.
vec4 Coat(vec4 under, vec3 color, float cover) {
    float alpha = under.a + cover * (1.0 - under.a);
    return vec4(mix(under.rgb, color, under.a > 0.0 ? cover / alpha : 1.0), alpha);
}

vec4 CoatMask(vec4 under, float metallic, float cover) {
    return vec4(mix(under.rg, vec2(metallic, 1.0), cover), under.ba);
}
