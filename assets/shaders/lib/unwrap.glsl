// Lays a mesh out along its second texture coordinates for the camera at _CapturePos, and for no other. A capture holds
// the spray's cover in red, and in blue where the mesh is.

#include "lib/common.glsl"

VARYING vec3 vPosition;
VARYING vec3 vNormal;

#ifdef VERTEX
uniform vec3 _CapturePos, _TargetPos;

void main() {
    vPosition = _TargetPos + mat3(_Model) * aPosition;
    vNormal = mat3(_Model) * aNormal;
    bool captured = distance(_Eye.xyz, _CapturePos) < 0.001;
    gl_Position = captured ? vec4(aUv2 * 2.0 - 1.0, 0.0, 1.0) : vec4(2.0, 2.0, 2.0, 1.0);
}
#else
uniform vec3 _CanPosition, _CanForward, _CanUp, _CanRight;
uniform sampler2D brushTexture;
uniform float calibrate;
uniform float halfAngle, maxDistance;

// Where this point lies across a cone, from -1 to 1 (xy), and along it, from 0 to 1 (z).
vec3 InCone(vec3 apex, vec3 forward, vec3 up, vec3 right) {
    vec3 ray = vPosition - apex;
    float ahead = dot(ray, forward);
    return vec3(vec2(dot(ray, right), dot(ray, up)) / (max(ahead, 1e-4) * tan(halfAngle)), ahead / maxDistance);
}

float Dab(vec3 inCone, float turn) {
    float facing = clamp(dot(normalize(vNormal), normalize(_CanPosition - vPosition)) * 4.0, 0.0, 1.0);
    vec2 onBrush = mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * inCone.xy * 0.5 + 0.5;
    float falloff = (1.0 - smoothstep(0.3, 1.0, length(inCone.xy))) * step(0.0, inCone.z) * max(1.0 - inCone.z, 0.0);
    return textureLod(brushTexture, onBrush, 0.0).r * falloff * facing;
}

// 0 where the depth image, taken from the nozzle, shows something nearer than this point.
float Unshielded(sampler2D depth) {
    vec3 seen = InCone(_CanPosition, _CanForward, _CanUp, cross(_CanUp, _CanForward));
    return step(seen.z - 0.025, textureLod(depth, seen.xy * 0.5 + 0.5, 0.0).r);
}

vec4 Captured(float cover) { return vec4(cover * (1.0 - calibrate), 0.0, 1.0, 1.0); }
#endif
