// SPDX-License-Identifier: MIT
#include "platform/RectTransform.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace platform {
namespace {

// The interface elements below `rect`, as far as a chain of RectTransforms reaches (an object
// without one lays its children out against nothing, so nothing below it depends on `rect`).
void CollectBelow(const RectTransform& rect, std::vector<RectTransform*>& out) {
  const Transform& t = rect.GetTransform();
  for (std::size_t i = 0; i < t.ChildCount(); ++i)
    if (auto* child = t.GetChild(i).GetGameObject().GetComponent<RectTransform>()) {
      out.push_back(child);
      CollectBelow(*child, out);
    }
}

}  // namespace

RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = GetTransform().Parent();
  return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

void RectTransform::Awake() { Settle(); }

void RectTransform::Settle() const {
  if (settled_) return;
  settled_ = true;
  // The object's local x and y so far are taken as the anchored position, so that an element
  // made at the origin (or placed by a file's "position") starts at anchored position (0, 0).
  Transform& t = GetTransform();
  const glm::vec3 local = t.LocalPosition();
  const glm::vec2 reference = AnchorReference();
  if (reference != glm::vec2(0.f)) t.SetLocalPosition({local.x + reference.x, local.y + reference.y, local.z});
}

glm::vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return glm::vec2(0.f);
  const glm::vec2 parentSize = parent->Size();
  const glm::vec2 parentMin = -parent->pivot_ * parentSize;
  const glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parentMin + parentSize * anchor;
}

glm::vec2 RectTransform::AnchoredPosition() const {
  Settle();
  const glm::vec3 local = GetTransform().LocalPosition();
  return glm::vec2(local.x, local.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& anchoredPosition) {
  Settle();
  Transform& t = GetTransform();
  const glm::vec2 p = AnchorReference() + anchoredPosition;
  t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
}

template <class F>
void RectTransform::KeepingChildren(F&& change) {
  Settle();
  std::vector<RectTransform*> below;
  CollectBelow(*this, below);
  std::vector<std::pair<RectTransform*, glm::vec2>> kept;
  kept.reserve(below.size() + 1);
  kept.emplace_back(this, AnchoredPosition());
  for (RectTransform* r : below) kept.emplace_back(r, r->AnchoredPosition());
  change();
  for (auto& [r, anchored] : kept) r->SetAnchoredPosition(anchored);
}

// Only elements already laid out keep their place: one not yet used takes its anchored position
// from its local position when first used, against whatever parent it has then.
void RectTransform::OnBeforeTransformParentChanged() {
  std::vector<RectTransform*> below;
  CollectBelow(*this, below);
  keptAcrossParentChange_.clear();
  for (RectTransform* r : below)
    if (r->settled_) keptAcrossParentChange_.emplace_back(r, r->AnchoredPosition());
}

void RectTransform::OnTransformParentChanged() {
  const auto kept = std::exchange(keptAcrossParentChange_, {});
  for (const auto& [r, anchored] : kept) r->SetAnchoredPosition(anchored);
}

void RectTransform::SetAnchorMin(const glm::vec2& anchorMin) {
  if (anchorMin == anchorMin_) return;
  KeepingChildren([&] { anchorMin_ = anchorMin; });
}

void RectTransform::SetAnchorMax(const glm::vec2& anchorMax) {
  if (anchorMax == anchorMax_) return;
  KeepingChildren([&] { anchorMax_ = anchorMax; });
}

void RectTransform::SetPivot(const glm::vec2& pivot) {
  if (pivot == pivot_) return;
  KeepingChildren([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(const glm::vec2& sizeDelta) {
  if (sizeDelta == sizeDelta_) return;
  KeepingChildren([&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const RectTransform* parent = ParentRect();
  const float parentSize = parent ? parent->Size()[i] : 0.f;
  glm::vec2 delta = sizeDelta_;
  delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

glm::vec2 RectTransform::Size() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return sizeDelta_;
  return parent->Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::GetRect() const {
  const glm::vec2 size = Size();
  const glm::vec2 min = -pivot_ * size;
  return Rect(min.x, min.y, size.x, size.y);
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  Settle();
  const Rect r = GetRect();
  const Transform& t = GetTransform();
  return {t.TransformPoint({r.XMin(), r.YMin(), 0.f}), t.TransformPoint({r.XMin(), r.YMax(), 0.f}),
          t.TransformPoint({r.XMax(), r.YMax(), 0.f}), t.TransformPoint({r.XMax(), r.YMin(), 0.f})};
}

glm::vec3 RectTransform::WorldCenter() const {
  Settle();
  const Rect r = GetRect();
  const glm::vec2 c = r.Center();
  return GetTransform().TransformPoint({c.x, c.y, 0.f});
}

std::optional<glm::vec2> RectTransform::ScreenToLocalPoint(const glm::vec2& screenPoint) const {
  // Only the x and y rows and columns of the world matrix count: a point of the rectangle (u, v)
  // lands at A (u, v) + t on the screen. Solving that 2 x 2 system leaves a zero z scale out; a
  // zero x or y scale (or an edge-on turn) makes A singular.
  Settle();
  const glm::mat4 m = GetTransform().LocalToWorldMatrix();
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  const float det = a * d - b * c;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return std::nullopt;
  const float dx = screenPoint.x - m[3][0];
  const float dy = screenPoint.y - m[3][1];
  return glm::vec2((d * dx - b * dy) / det, (-c * dx + a * dy) / det);
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPoint) const {
  const std::optional<glm::vec2> local = ScreenToLocalPoint(screenPoint);
  if (!local) return false;
  const Rect r = GetRect();
  if (!(r.width > 0.f) || !(r.height > 0.f)) return false;
  return local->x >= r.XMin() && local->x <= r.XMax() && local->y >= r.YMin() && local->y <= r.YMax();
}

}  // namespace platform
