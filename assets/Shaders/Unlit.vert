#version 330 core
// Unlit surfaces: world position for fog, object position for the dissolve noise.
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;

uniform mat4 uModel;
uniform mat4 uViewProj;

out vec3 vWorldPos;
out vec3 vObjectPos;
out vec4 vColor;
out vec2 vUv;

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vObjectPos = aPosition;
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * world;
}
