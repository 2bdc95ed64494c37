// A wearable item under the paint that its owner gave it.

#include "lib/painted.glsl"

#pass
#ifdef FRAGMENT
void main() {
    Surface surface = Painted(StandardSurface(), texture(_PaintTex, vUv2), texture(_PaintMask, vUv2));
    fragColor = vec4(Shade(surface), 1.0);
}
#endif
