// A Painter's spray since the last frame, on a Paintable.

#include "lib/unwrap.glsl"

#pass depth: Off, cull: Off
#ifdef FRAGMENT
uniform vec3 _LastCanPosition, _LastCanForward, _LastCanUp, _LastCanRight;
uniform float NumberOfFillers, rotationSpeed;
uniform sampler2D targetDepthTexture, stencilDepthTexture;
uniform float targetCamDisabled, stencilCamDisabled;

void main() {
    float dabs = clamp(NumberOfFillers, 1.0, 16.0);
    float cover = 0.0;
    for (float i = 1.0; i <= dabs; ++i) {
        float t = i / dabs;
        vec3 inCone = InCone(mix(_LastCanPosition, _CanPosition, t), normalize(mix(_LastCanForward, _CanForward, t)),
                             mix(_LastCanUp, _CanUp, t), mix(_LastCanRight, _CanRight, t));
        cover = max(cover, Dab(inCone, _Eye.w * rotationSpeed));
    }
    cover *= max(Unshielded(targetDepthTexture), targetCamDisabled) * max(Unshielded(stencilDepthTexture), stencilCamDisabled);
    fragColor = Captured(cover);
}
#endif
