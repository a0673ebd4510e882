// SPDX-License-Identifier: MIT
#include "platform/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/RenderSystem.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace platform {
namespace {
// Decides which cameras are usable and converts points between world, view, viewport and screen
// space. A camera joins the render system when enabled and leaves it when disabled, and the static
// lookups search that list. World points go through the inverse of the camera's pose, then the
// lens settings, then the pixel rectangle, and the reverse calls undo those steps. Rays are built
// from two such reverse conversions at different depths, so both directions must keep using the
// same field of view, size and aspect.
constexpr float kMinFieldOfView = 0.00001f;
constexpr float kMaxFieldOfView = 179.f;

// A divisor kept away from zero with its sign (a point in the camera's plane).
float Safe(float v) {
  constexpr float kTiny = 1e-7f;
  if (std::abs(v) >= kTiny) return v;
  // Zero and NaN both fail the tests above and come out as +kTiny, so only truly negative values
  // keep a minus sign.
  return v < 0.f ? -kTiny : kTiny;
}
}  // namespace

// The first enabled camera with the tag wins, in the render system's own list order.
Camera* Camera::Main() {
  auto* system = RenderSystem::Find();
  if (!system) return nullptr;
  for (Camera* c : system->Cameras())
    if (c->IsActiveAndEnabled() && c->GetGameObject().CompareTag(kMainCameraTag)) return c;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  if (auto* system = RenderSystem::Find())
    for (Camera* c : system->Cameras())
      if (c->IsActiveAndEnabled()) out.push_back(c);
  return out;
}

void Camera::OnEnable() { RenderSystem::Current().Add(*this); }

void Camera::OnDisable() {
  if (auto* system = RenderSystem::Find()) system->Remove(*this);
}

void Camera::SetFieldOfView(float degrees) {
  // std::clamp passes NaN through because its comparisons fail, so NaN is dropped first. Otherwise
  // 200 becomes 179 and -5 becomes 0.00001.
  if (std::isnan(degrees)) return;
  fieldOfView_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

void Camera::SetAspect(float aspect) {
  // A zero, negative or non-finite value leaves the previous aspect in place.
  if (std::isfinite(aspect) && aspect > 0.f) aspect_ = aspect;
}

Rect Camera::PixelRect() const {
  const float w = static_cast<float>(target_ ? target_->Width() : Screen::Width());
  const float h = static_cast<float>(target_ ? target_->Height() : Screen::Height());
  // The viewport is a fraction of the target: x 0.5 and width 0.5 on 1920 pixels give x 960 and
  // width 960.
  return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

float Camera::Aspect() const {
  // An explicitly set aspect wins over the pixel rectangle, and an empty rectangle falls back to 1
  // instead of dividing by zero.
  if (aspect_ > 0.f) return aspect_;
  const Rect r = PixelRect();
  return r.height > 0.f && r.width > 0.f ? r.width / r.height : 1.f;
}

glm::mat4 Camera::CameraToWorldMatrix() const {
  const Transform& t = GetTransform();
  // Scale is left out on purpose of the product, so view depth stays in world units.
  return glm::translate(glm::mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
}

glm::mat4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  // The inverse of the pose above: conjugating a unit quaternion inverts it, and the two factors
  // swap order.
  return glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(glm::mat4(1.f), -t.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
  // A plane pair that would make the matrix degenerate is widened just enough to stay finite.
  const float n = orthographic_ ? near_ : std::max(near_, 1e-5f);
  const float f = far_ > n + 1e-5f ? far_ : n + 1e-5f;
  const float aspect = Aspect();
  if (orthographic_) {
    const float s = orthographicSize_;
    // The size is half the visible height: size 5 with aspect 2 covers x -10 to 10 and y -5 to 5.
    return glm::orthoLH_NO(-s * aspect, s * aspect, -s, s, n, f);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect, n, f);
}

glm::vec3 Camera::ViewportToView(const glm::vec3& v) const {
  const glm::vec2 ndc(v.x * 2.f - 1.f, v.y * 2.f - 1.f);
  const float aspect = Aspect();
  if (orthographic_) return {ndc.x * orthographicSize_ * aspect, ndc.y * orthographicSize_, v.z};
  const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
  // The half extents grow with depth: at 90 degrees and aspect 1, viewport (1, 0.5, 10) gives ndc
  // (1, 0) and the view point (10, 0, 10).
  return {ndc.x * v.z * tanHalf * aspect, ndc.y * v.z * tanHalf, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  return glm::vec3(CameraToWorldMatrix() * glm::vec4(ViewportToView(viewport), 1.f));
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec3 view = glm::vec3(WorldToCameraMatrix() * glm::vec4(world, 1.f));
  const float aspect = Aspect();
  glm::vec2 ndc;
  if (orthographic_) {
    ndc = {view.x / Safe(orthographicSize_ * aspect), view.y / Safe(orthographicSize_)};
  } else {
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    const float z = Safe(view.z);
    ndc = {view.x / (z * tanHalf * aspect), view.y / (z * tanHalf)};
  }
  // The returned z is the view depth. It is negative behind the camera, where the perspective
  // division also mirrors x and y, so check its sign before using them.
  return {(ndc.x + 1.f) * 0.5f, (ndc.y + 1.f) * 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  const Rect r = PixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const Rect r = PixelRect();
  return ViewportToWorldPoint({(screen.x - r.x) / Safe(r.width), (screen.y - r.y) / Safe(r.height), screen.z});
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
  Ray ray;
  // The ray starts on the near plane, not at the camera position; the z passed in is ignored.
  ray.origin = ViewportToWorldPoint({viewport.x, viewport.y, near_});
  // The line through the near-plane point and the same pixel one unit deeper: from the eye in
  // perspective, along the forward axis in orthographic.
  const glm::vec3 d = ViewportToWorldPoint({viewport.x, viewport.y, near_ + 1.f}) - ray.origin;
  // Normalizing a zero-length difference would give NaN, hence the forward axis as a fallback.
  ray.direction = glm::length(d) > 0.f ? glm::normalize(d) : GetTransform().Forward();
  return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  const Rect r = PixelRect();
  return ViewportPointToRay({(screen.x - r.x) / Safe(r.width), (screen.y - r.y) / Safe(r.height), 0.f});
}

}  // namespace platform
