#version 330 core
// An interface element: its vertex colour times its sprite or glyph atlas (white without one).
in vec4 vColor;
in vec2 vUv;

uniform sampler2D uMainTex;

out vec4 fragColor;

void main() { fragColor = vColor * texture(uMainTex, vUv); }
