#version 330 core
// One directional light (Lambert with a little wrap) plus ambient, then the material's effects:
// "_UnlitColor" mixed over by its alpha, the "_CutoffValue" dissolve with its bright edge,
// "_GrayscaleProgress", and linear fog by distance from the camera.
in vec3 vWorldPos;
in vec3 vObjectPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;

uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec4 uColorBack;
uniform int uTwoSided;
uniform vec4 uUnlitColor;
uniform float uGrayscale;
uniform float uCutoff;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;

out vec4 fragColor;

float Hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float ValueNoise(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(Hash(i + vec3(0, 0, 0)), Hash(i + vec3(1, 0, 0)), f.x),
                 mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                 mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
             f.z);
}

// 0..0.999: a cutoff of 1 removes every fragment, 0 none.
float DissolveNoise(vec3 p) {
  float n = 0.65 * ValueNoise(p * 4.0) + 0.35 * ValueNoise(p * 9.0 + 17.0);
  return clamp(n, 0.0, 0.999);
}

vec3 Fog(vec3 rgb) {
  if (uFog == 0) return rgb;
  float d = distance(vWorldPos, uCameraPos);
  float span = uFogRange.y - uFogRange.x;
  float keep = span > 0.0 ? clamp((uFogRange.y - d) / span, 0.0, 1.0) : (d >= uFogRange.y ? 0.0 : 1.0);
  return mix(uFogColor, rgb, keep);
}

void main() {
  float edge = 0.0;
  if (uCutoff > 0.0) {
    float n = DissolveNoise(vObjectPos);
    if (n < uCutoff) discard;
    edge = 1.0 - smoothstep(uCutoff, uCutoff + 0.06, n);
  }
  bool back = uTwoSided != 0 && !gl_FrontFacing;
  vec4 base = (back ? uColorBack : uColor) * vColor * texture(uMainTex, vUv);
  vec3 n = normalize(vNormal);
  if (back) n = -n;
  const float wrap = 0.25;
  float diffuse = max((dot(n, -uLightDir) + wrap) / (1.0 + wrap), 0.0);
  vec3 rgb = base.rgb * (uAmbient + uLightColor * diffuse);
  rgb = mix(rgb, uUnlitColor.rgb, clamp(uUnlitColor.a, 0.0, 1.0));
  rgb = mix(rgb, vec3(1.0, 0.62, 0.2) * 1.6, edge);
  float luminance = dot(rgb, vec3(0.299, 0.587, 0.114));
  rgb = mix(rgb, vec3(luminance), clamp(uGrayscale, 0.0, 1.0));
  fragColor = vec4(Fog(rgb), base.a);
}
