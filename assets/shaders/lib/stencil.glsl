// A stencil is an image on a card: its alpha is solid, or with _StencilInvert its clear part is. The border widens
// the card by a share of the image's size.
//
// The mask's blue channel holds a whole stencil: from 0.5 up, how solid the image is; below that, how near its edge.

uniform float _StencilPositionX, _StencilPositionY, _StencilRotation, _StencilScaleY;
uniform float _StencilInvert, _StencilBorderPercent;
uniform sampler2D _StencilTex;

const float StencilEdge = 128.0 / 255.0;

// From -0.5 to 0.5 over the image. The width follows from the true shapes of the surface and of the image, because
// _StencilScaleX comes from an aspect that was rounded to a whole number.
vec2 OnStencil(vec2 surfaceUv, ivec2 surfaceSize) {
    vec2 scale = _StencilScaleY * vec2(surfaceSize) / float(surfaceSize.y);
    vec2 point = (surfaceUv - 0.5 + vec2(_StencilPositionX, _StencilPositionY)) * scale;
    float c = cos(_StencilRotation), s = sin(_StencilRotation);
    vec2 size = vec2(textureSize(_StencilTex, 0));
    return mat2(c, s, -s, c) * point * vec2(size.y / size.x, 1.0);
}

// How far outside the image a point is, in image sizes; negative inside.
float BeyondStencil(vec2 point) { return max(abs(point.x), abs(point.y)) - 0.5; }

float Solidity(float alpha, float beyond) {
    return beyond <= 0.0 ? abs(_StencilInvert - alpha) : float(beyond < _StencilBorderPercent);
}

// The image's colour, with how solid the card is for alpha.
vec4 StencilAt(vec2 point) {
    vec4 image = texture(_StencilTex, clamp(point, -0.495, 0.495) + 0.5);
    return vec4(image.rgb, Solidity(image.a, BeyondStencil(point)));
}

float PackStencil(vec2 point) {
    float beyond = BeyondStencil(point);
    return beyond <= 0.0 ? mix(StencilEdge, 1.0, StencilAt(point).a) : max(1.0 - beyond, 0.0) * (126.0 / 255.0);
}

// How much of the spray the stencil in the mask keeps off.
float Shielding(float blue) {
    bool inside = blue > 127.0 / 255.0;
    return Solidity(max(blue - StencilEdge, 0.0) / (1.0 - StencilEdge), inside ? 0.0 : 1.001 - blue * (255.0 / 126.0));
}
