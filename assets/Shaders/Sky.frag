#version 330 core
// A vertical gradient sky: the camera's background colour overhead, a lighter haze at the
// horizon, a slightly darker tone below it. Orthographic views get the gradient by screen height.
in vec2 vNdc;

uniform mat4 uInvViewProj;
uniform int uOrtho;
uniform vec4 uColor;

out vec4 fragColor;

void main() {
  float elevation;
  if (uOrtho != 0) {
    elevation = vNdc.y * 0.5;
  } else {
    vec4 nearPoint = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    elevation = dir.y;
  }
  vec3 zenith = uColor.rgb;
  vec3 horizon = mix(uColor.rgb, vec3(1.0), 0.55);
  vec3 below = mix(horizon, uColor.rgb * 0.6, 0.5);
  vec3 rgb = elevation >= 0.0 ? mix(horizon, zenith, smoothstep(0.0, 0.55, elevation))
                              : mix(horizon, below, smoothstep(0.0, 0.25, -elevation));
  fragColor = vec4(rgb, 1.0);
}
