#version 330 core
// Interface triangles in screen pixels (origin lower-left).
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;

uniform mat4 uViewProj;

out vec4 vColor;
out vec2 vUv;

void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * vec4(aPosition, 0.0, 1.0);
}
