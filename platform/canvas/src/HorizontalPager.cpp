// SPDX-License-Identifier: MIT
#include "platform/HorizontalPager.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace platform {
namespace {

// A drag farther than this share of a page turns it towards the drag's direction.
constexpr float kTurnShare = 0.2f;

// The world-to-local scale of the pager along x: screen pixels per canvas unit.
float PixelsPerUnit(const RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  const float size = rect.Size().x;
  return size > 0.f ? (corners[2].x - corners[1].x) / size : 1.f;
}

}  // namespace

float HorizontalPager::PageWidth() const {
  const auto* own = GetGameObject().GetComponent<RectTransform>();
  return own ? own->Size().x : 0.f;
}

int HorizontalPager::PageCount() const {
  const RectTransform* row = content.Get();
  if (!row) return 0;
  int count = 0;
  const Transform& t = row->GetTransform();
  for (std::size_t i = 0; i < t.ChildCount(); ++i)
    if (t.GetChild(i).GetGameObject().ActiveSelf()) ++count;
  return count;
}

int HorizontalPager::Clamp(int page) const { return std::clamp(page, 0, std::max(0, PageCount() - 1)); }

void HorizontalPager::Place(float offset) {
  offset_ = offset;
  RectTransform* row = content.Get();
  const auto* own = GetGameObject().GetComponent<RectTransform>();
  if (!row || !own) return;
  const glm::vec2 size = own->Size();
  row->SetAnchorMin({0.f, 0.5f});
  row->SetAnchorMax({0.f, 0.5f});
  row->SetPivot({0.f, 0.5f});
  row->SetSizeDelta({size.x * static_cast<float>(std::max(1, PageCount())), size.y});
  // Anchored at the pager's left edge, the row starts there.
  row->SetAnchoredPosition({-offset, 0.f});
  Transform& t = row->GetTransform();
  int index = 0;
  for (std::size_t i = 0; i < t.ChildCount(); ++i) {
    GameObject& page = t.GetChild(i).GetGameObject();
    if (!page.ActiveSelf()) continue;
    if (auto* rect = page.GetComponent<RectTransform>()) {
      rect->SetAnchorMin({0.f, 0.5f});
      rect->SetAnchorMax({0.f, 0.5f});
      rect->SetPivot({0.f, 0.5f});
      rect->SetSizeDelta(size);
      rect->SetAnchoredPosition({static_cast<float>(index) * size.x, 0.f});
    }
    ++index;
  }
}

void HorizontalPager::UpdateCurrent() {
  const float width = PageWidth();
  const int nearest = width > 0.f ? Clamp(static_cast<int>(std::lround(offset_ / width))) : 0;
  if (nearest == current_) return;
  current_ = nearest;
  onPageChanged(current_);
}

void HorizontalPager::ChangePage(int page) {
  target_ = Clamp(page);
  dragging_ = false;
  if (settleSeconds <= 0.f) {
    JumpToPage(target_);
    return;
  }
  settling_ = true;
  settleFrom_ = offset_;
  settleElapsed_ = 0.f;
  // The page on view is the one asked for from now on, even while the row still moves there.
  if (current_ != target_) {
    current_ = target_;
    onPageChanged(current_);
  }
}

void HorizontalPager::JumpToPage(int page) {
  target_ = Clamp(page);
  settling_ = false;
  dragging_ = false;
  Place(static_cast<float>(target_) * PageWidth());
  UpdateCurrent();
}

void HorizontalPager::OnBeginDrag(const PointerEventData& /*eventData*/) {
  if (!dragEnabled || PageCount() < 1) return;
  dragging_ = true;
  settling_ = false;
  dragStartOffset_ = offset_;
}

void HorizontalPager::OnDrag(const PointerEventData& eventData) {
  if (!dragging_) return;
  const auto* own = GetGameObject().GetComponent<RectTransform>();
  if (!own) return;
  const float width = PageWidth();
  const float last = width * static_cast<float>(std::max(0, PageCount() - 1));
  // The finger moves the row: a drag to the left brings the next page in.
  Place(std::clamp(offset_ - eventData.delta.x / PixelsPerUnit(*own), 0.f, last));
  UpdateCurrent();
}

void HorizontalPager::OnEndDrag(const PointerEventData& /*eventData*/) {
  if (!dragging_) return;
  dragging_ = false;
  const float width = PageWidth();
  if (width <= 0.f) return;
  const float moved = offset_ - dragStartOffset_;
  const int from = Clamp(static_cast<int>(std::lround(dragStartOffset_ / width)));
  int page = Clamp(static_cast<int>(std::lround(offset_ / width)));
  if (page == from && std::abs(moved) >= kTurnShare * width) page = Clamp(from + (moved > 0.f ? 1 : -1));
  ChangePage(page);
}

void HorizontalPager::LateUpdate() {
  if (dragging_) {
    Place(offset_);
    return;
  }
  // Pages may have come or gone: the row stays on a page that exists.
  if (target_ != Clamp(target_)) ChangePage(target_);
  const float goal = static_cast<float>(target_) * PageWidth();
  if (settling_) {
    settleElapsed_ += Time::UnscaledDeltaTime();
    const float t = std::min(1.f, settleElapsed_ / settleSeconds);
    const float eased = 1.f - (1.f - t) * (1.f - t);  // quick at first, gentle at the end
    Place(settleFrom_ + (goal - settleFrom_) * eased);
    if (t >= 1.f) settling_ = false;
  } else {
    Place(goal);
  }
}

}  // namespace platform
