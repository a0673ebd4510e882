#version 330 core
// Copies the frame onto the window's drawable.
in vec2 vUv;

uniform sampler2D uMainTex;

out vec4 fragColor;

void main() { fragColor = vec4(texture(uMainTex, vUv).rgb, 1.0); }
