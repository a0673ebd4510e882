// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/GameScreenWindow/StageItem.h"

#include "platform/CanvasTweens.h"

namespace UI::Windows::GameScreenWindow {

// Each state is a target size handed to SizeTo, which replaces any resize still running, so the
// latest call decides the final size.
void StageItem::SetEmpty() { SizeTo(emptySize, 0.f); }
void StageItem::SetCurrent() { SizeTo(currentSize, animationDuration); }
void StageItem::SetFull() { SizeTo(fullSize, animationDuration); }

void StageItem::SizeTo(const glm::vec2& size, float duration) {
  // Killed before the null check and the immediate path, so an older tween cannot go on resizing
  // the fill after SetEmpty has set it.
  sizeTween_.Kill();
  auto* fill = rtrFill.Get();
  if (!fill) return;
  if (duration <= 0.f) {
    fill->SetSizeDelta(size);
    return;
  }
  sizeTween_ = platform::CanvasTweens::SizeDelta(*fill, size, duration);
}

void StageItem::Describe(platform::ClassBuilder<StageItem>& c) {
  c.Name("UI.Windows.GameScreenWindow.StageItem", "Game");
  c.Field("rtrFill", &StageItem::rtrFill);
  c.Field("emptySize", &StageItem::emptySize);
  c.Field("currentSize", &StageItem::currentSize);
  c.Field("fullSize", &StageItem::fullSize);
  c.Field("animationDuration", &StageItem::animationDuration);
}

}  // namespace UI::Windows::GameScreenWindow
