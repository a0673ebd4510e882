// SPDX-License-Identifier: MIT
// What the render step hands a backend each frame. Pointers are valid during the call they are
// passed to; a backend that keeps anything across frames keeps handles (Ref) or shared assets.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/Rect.h"

namespace platform {

class Camera;
class Light;
class Material;
class MaterialPropertyBlock;
class Mesh;
class Renderer;
class RenderTexture;

struct FrameInfo {
  std::int64_t frame = 0;
  /// Game time and real time, seconds.
  double time = 0.0;
  double unscaledTime = 0.0;
  int screenWidth = 0;
  int screenHeight = 0;
  /// Values every material sees unless it sets the property itself (Shader::SetGlobal*).
  const MaterialPropertyBlock* globals = nullptr;
  const std::set<std::string, std::less<>>* globalKeywords = nullptr;
  /// The active RenderSettings (their defaults when there are none): ambient light and linear
  /// fog by distance from the camera.
  Color ambientColor{0.42f, 0.44f, 0.5f, 1.f};
  bool fog = false;
  Color fogColor{0.7f, 0.78f, 0.88f, 1.f};
  float fogStart = 30.f;
  float fogEnd = 120.f;
};

enum class DrawKind {
  Mesh,       // `mesh`, submesh `submesh`, placed by `localToWorld`
  Particles,  // the ParticleSystem next to `renderer`; `localToWorld` places its simulation space
  Trail,      // a TrailRenderer's points (world space)
  Line,       // a LineRenderer's positions (world or local space, as it says)
};

struct DrawItem {
  DrawKind kind = DrawKind::Mesh;
  const Renderer* renderer = nullptr;
  const Mesh* mesh = nullptr;
  int submesh = 0;
  const Material* material = nullptr;
  /// The renderer's overrides of the material's values, or null.
  const MaterialPropertyBlock* propertyBlock = nullptr;
  glm::mat4 localToWorld{1.f};
  int layer = 0;
  int renderQueue = 2000;
  /// Depth of the renderer's bounds centre in front of the camera, world units.
  float viewDepth = 0.f;
};

struct CameraDrawList {
  const Camera* camera = nullptr;
  /// Left-handed: the camera looks along +Z of view space; the projection is OpenGL's clip
  /// space (depth -1..1), so front faces wind clockwise on screen.
  glm::mat4 view{1.f};
  glm::mat4 projection{1.f};
  /// The part of the target it draws, in pixels (origin bottom-left).
  Rect pixelRect;
  /// Null: the screen.
  const RenderTexture* target = nullptr;
  /// Visible items in drawing order: by render queue; up to Material::kAlphaTestQueueEnd near to
  /// far, later queues far to near; equal keys keep the renderers' order.
  std::vector<DrawItem> items;
  /// The enabled lights.
  std::vector<const Light*> lights;
};

}  // namespace platform
