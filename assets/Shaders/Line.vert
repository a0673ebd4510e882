#version 330 core
// Trails and lines: camera-facing strips built on the CPU in world space.
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;

uniform mat4 uViewProj;

out vec3 vWorldPos;
out vec4 vColor;
out vec2 vUv;

void main() {
  vWorldPos = aPosition;
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
