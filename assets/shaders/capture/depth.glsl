// How far ahead of the camera a point is, as a share of its far plane's distance.

#include "lib/common.glsl"

VARYING float vDepth;

#pass cull: Off
#ifdef VERTEX
void main() {
    vec4 farthest = _ClipToWorld * vec4(0.0, 0.0, 1.0, 1.0);
    gl_Position = _WorldToClip * (_Model * vec4(aPosition, 1.0));
    vDepth = gl_Position.w / distance(farthest.xyz / farthest.w, _Eye.xyz);
}
#else
void main() { fragColor = vec4(vec3(vDepth), 1.0); }
#endif
