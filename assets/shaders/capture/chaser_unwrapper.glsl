// A CaptureChaser's spray. The cone matches the field of view and the reach of its depth camera.

#include "lib/unwrap.glsl"

#default halfAngle: 0.1745
#default maxDistance: 1

#pass depth: Off, cull: Off
#ifdef FRAGMENT
uniform sampler2D depthTexture;

void main() {
    fragColor = Captured(Dab(InCone(_CanPosition, _CanForward, _CanUp, _CanRight), 0.0) * Unshielded(depthTexture));
}
#endif
