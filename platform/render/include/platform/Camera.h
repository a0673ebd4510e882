// SPDX-License-Identifier: MIT
// A view of the scene: it looks along its transform's forward (+Z) with +Y up, through a
// perspective (vertical field of view) or orthographic (half height) projection, and draws the
// renderers on the layers of its culling mask into the screen or a render texture.
//
// Screen points are pixels of the camera's target with the origin at the bottom-left corner
// (the screen's size comes from Screen); their z is the distance in world units in front of
// the camera. Viewport points are the same in 0..1 of the camera's viewport rectangle.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ray.h"
#include "platform/Rect.h"
#include "platform/RenderTexture.h"

namespace platform {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  /// The first enabled camera (on an active object) tagged "MainCamera", in the order cameras
  /// were enabled; null when there is none.
  static Camera* Main();
  /// The enabled cameras on active objects, in the order they were enabled.
  static std::vector<Camera*> AllCameras();

  /// Vertical, in degrees; kept within 0.00001..179.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance) { near_ = distance; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float distance) { far_ = distance; }
  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  /// Half the view's height in world units, for the orthographic projection.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  /// Width over height: the viewport's in pixels unless one was set.
  float Aspect() const;
  void SetAspect(float aspect);
  void ResetAspect() { aspect_ = 0.f; }

  CameraClearFlags ClearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  const Color& BackgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& color) { background_ = color; }
  /// Cameras draw in increasing depth order (later ones over earlier ones).
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  /// Bit n stands for layer n; every layer by default.
  std::uint32_t CullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  /// Null: the camera draws to the screen.
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }
  /// The part of the target it draws, in 0..1 (the whole target by default).
  const Rect& ViewportRect() const { return viewport_; }
  void SetViewportRect(const Rect& rect) { viewport_ = rect; }

  /// The viewport in pixels of the target.
  Rect PixelRect() const;
  int PixelWidth() const;
  int PixelHeight() const;

  /// World to view space (position and rotation of the transform; scale is ignored).
  glm::mat4 WorldToCameraMatrix() const;
  glm::mat4 CameraToWorldMatrix() const;
  /// View space to OpenGL clip space (left-handed view, depth -1..1).
  glm::mat4 ProjectionMatrix() const;

  /// The ray from the near plane through the screen point (its z is not used).
  Ray ScreenPointToRay(const glm::vec3& screen) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const { return ScreenPointToRay(glm::vec3(screen, 0.f)); }
  Ray ViewportPointToRay(const glm::vec3& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// The point in view space at viewport (x, y) and depth z.
  glm::vec3 ViewportToView(const glm::vec3& viewport) const;

  float fieldOfView_ = 60.f;
  float near_ = 0.3f;
  float far_ = 1000.f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.f;
  float aspect_ = 0.f;  // 0: from the viewport
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color background_{0.19f, 0.3f, 0.47f, 0.f};
  float depth_ = 0.f;
  std::uint32_t cullingMask_ = ~0u;
  std::shared_ptr<RenderTexture> target_;
  Rect viewport_{0.f, 0.f, 1.f, 1.f};
};

}  // namespace platform
