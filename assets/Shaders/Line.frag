#version 330 core
// A trail or line strip: its colour gradient along its length times the material's "_Color" and
// "_MainTex" (u runs along the strip, v across it).
in vec3 vWorldPos;
in vec4 vColor;
in vec2 vUv;

uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uGrayscale;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;

out vec4 fragColor;

void main() {
  vec4 c = vColor * uColor * texture(uMainTex, vUv);
  if (c.a < 0.004) discard;
  float luminance = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  c.rgb = mix(c.rgb, vec3(luminance), clamp(uGrayscale, 0.0, 1.0));
  if (uFog != 0) {
    float d = distance(vWorldPos, uCameraPos);
    float span = uFogRange.y - uFogRange.x;
    float keep = span > 0.0 ? clamp((uFogRange.y - d) / span, 0.0, 1.0) : (d >= uFogRange.y ? 0.0 : 1.0);
    c.rgb = mix(uFogColor, c.rgb, keep);
  }
  fragColor = c;
}
