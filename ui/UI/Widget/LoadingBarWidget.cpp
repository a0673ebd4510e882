// SPDX-License-Identifier: MIT
#include "ui/UI/Widget/LoadingBarWidget.h"

namespace UI::Widget {

void LoadingBarWidget::UpdateProgress(float fillAmount, float fromProgress) {
  fillTween_.Kill();
  fillTween_ = platform::Tween::Value(fromProgress, fillAmount, fillingAnimationDuration,
                                      [this](float progress) { Draw(progress); })
                   .SetEase(platform::Ease::InCubic)
                   .SetUpdate(platform::Clock::Real)
                   .SetTarget(*this)
                   .OnComplete([this, fillAmount] {
                     if (fillAmount >= 1.f) OnProgressBarFilled.Invoke();
                   });
}

void LoadingBarWidget::Draw(float progress) {
  rtrHandle.anchorMin.x = progress;
  rtrHandle.anchorMax.x = progress;
  rtrHandle.anchoredPosition.x = 0.f;
  loadingFillImage.fillAmount = progress;
}

void LoadingBarWidget::OnDestroy() { fillTween_.Kill(); }

}  // namespace UI::Widget
