// SPDX-License-Identifier: MIT
#include "ui/UI/Widget/LoadingBarWidget.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace UI::Widget {

// Draws progress on a fill image and a handle, either of which may be missing. UpdateProgress puts
// a new tween in fillTween_ after killing the previous one, so two fills never write to the bar
// together; each step goes through Draw.
void LoadingBarWidget::Awake() {
  if (!loadingFillImage)
    platform::Log::Warning("LoadingBarWidget on '{}' has no fill image set", GetGameObject().Name());
  if (!rtrHandle) platform::Log::Warning("LoadingBarWidget on '{}' has no handle set", GetGameObject().Name());
}

void LoadingBarWidget::UpdateProgress(float fillAmount, float fromProgress) {
  fillTween_.Kill();
  fillTween_ = platform::Tween::Value(fromProgress, fillAmount, fillingAnimationDuration,
                                      [this](float progress) { Draw(progress); })
                   .SetEase(platform::Ease::InCubic)
                   .SetUpdate(platform::Clock::Real)
                   .SetTarget(*this)
                   .OnComplete([this, fillAmount] {
                     // Tests the target and not the last value drawn, so a fill to 0.9 ends
                     // without raising the event.
                     if (fillAmount >= 1.f) OnProgressBarFilled.Invoke();
                   });
}

void LoadingBarWidget::Draw(float progress) {
  if (platform::RectTransform* handle = rtrHandle.Get()) {
    // Only x follows the progress; y is read back and written unchanged, which keeps the handle's
    // vertical placement.
    handle->SetAnchorMin({progress, handle->AnchorMin().y});
    handle->SetAnchorMax({progress, handle->AnchorMax().y});
    handle->SetAnchoredPosition({0.f, handle->AnchoredPosition().y});
  }
  if (platform::Image* image = loadingFillImage.Get()) image->SetFillAmount(progress);
}

// The tween's callbacks capture this, so it must not outlive the widget.
void LoadingBarWidget::OnDestroy() { fillTween_.Kill(); }

}  // namespace UI::Widget
