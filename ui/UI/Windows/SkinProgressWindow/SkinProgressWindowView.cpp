// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowView.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <fmt/format.h>

#include "platform/Clock.h"
#include "platform/Ease.h"

namespace UI::Windows::SkinProgressWindow {

// Moves one skin category's progress bar and its percent label from a start fraction to an end
// fraction, then lets the rest of the offer appear. UpdateInfoProgressAnimated clears the offer,
// has ShowCurrentProgress pick the category's root and fill image as the current pair, and starts
// a linear tween whose steps all go through UpdateInfoProgress. That pair is the shared state: the
// category must be chosen before a value is written, or the value lands on the previous category's
// image. The label drops the fraction of a percent, so 0.999 reads "99%".
std::string SkinProgressWindowView::PercentLabel(float value) {
  return fmt::format("{0}%", static_cast<std::int64_t>(value * 100.f));
}

void SkinProgressWindowView::ShowCurrentProgress(ESkinType category) {
  switch (category) {
    case ESkinType::Weapons:
      currentRootProgress = weaponProgressRoot;
      currentProgressFilled = weaponFilledImage;
      break;
    case ESkinType::Trails:
      currentRootProgress = trailProgressRoot;
      currentProgressFilled = trailFilledImage;
      break;
    case ESkinType::Hands:
      currentRootProgress = handProgressRoot;
      currentProgressFilled = handFilledImage;
      break;
    default:
      break;
  }
  // All three roots go off before the chosen one goes on, so a bar left from an earlier category
  // cannot stay beside it.
  SetActive(weaponProgressRoot, false);
  SetActive(trailProgressRoot, false);
  SetActive(handProgressRoot, false);
  SetActive(currentRootProgress, true);
}

void SkinProgressWindowView::UpdateInfoProgress(float value) {
  if (auto* text = percentText.Get()) text->text = PercentLabel(value);
  if (auto* image = currentProgressFilled.Get()) image->SetFillAmount(value);
}

void SkinProgressWindowView::UpdateInfoProgressAnimated(float startValue, float endValue, float duration,
                                                        std::function<void()> onComplete, ESkinType category) {
  SetActive(previewSkinImage, false);
  SetActive(shineImage, false);
  SetActive(header, false);
  HideSkip();
  SetActive(adsButton, false);
  SetActive(continueBtn, false);
  ShowCurrentProgress(category);
  // Written now, so that the label and bar do not keep their old values until the tween's first
  // update.
  UpdateInfoProgress(startValue);
  // A partial bar can be left at once; for a full one the completion handler brings the ways on
  // instead.
  if (endValue < 1.f) SetActive(continueBtn, true);

  // Two running fills would write to the same label and image in turn.
  fill_.Kill();
  // The tween's callbacks run after this method has returned, so the progress lives in a shared
  // float and not in a local one.
  auto t = std::make_shared<float>(0.f);
  platform::Ref<SkinProgressWindowView> self(this);
  fill_ = platform::Tween::To<float>([t] { return *t; }, [t](float v) { *t = v; }, 1.f, duration)
              .SetEase(platform::Ease::Linear)
              .SetTarget(*this)
              .SetUpdate(platform::Clock::Real)
              .OnUpdate([self, t, startValue, endValue] {
                // With start 0.25, end 0.75 and t at 0.5 this writes 0.5, labelled "50%".
                if (auto* view = self.Get())
                  view->UpdateInfoProgress(startValue + (endValue - startValue) * std::clamp(*t, 0.f, 1.f));
              })
              .OnComplete([self, endValue, onComplete = std::move(onComplete)] {
                auto* view = self.Get();
                if (!view) return;
                // The exact end value is written because the label truncates: an interpolated
                // 0.4999 would leave "49%" where 0.5 gives "50%".
                view->UpdateInfoProgress(endValue);
                if (endValue >= 1.f) {
                  SetActive(view->adsButton, true);
                  view->StartSkip();
                }
                // Runs last, when the view is in its final state; an empty callback is allowed,
                // and a view that is gone skips it.
                if (onComplete) onComplete();
              });
}

void SkinProgressWindowView::ShowPreview(ESkinType category) {
  SkinOfferWindowView::ShowPreview(category);
  SetActive(currentRootProgress, false);
}

void SkinProgressWindowView::OnDisable() {
  // Stops the fill so that it does not go on writing to a disabled view.
  fill_.Kill();
  SkinOfferWindowView::OnDisable();
}

void SkinProgressWindowView::Describe(platform::ClassBuilder<SkinProgressWindowView>& c) {
  c.Name("UI.Windows.SkinProgressWindow.SkinProgressWindowView", "Game");
  // Adds the inherited fields; the current pair and the tween are not listed, being set while the
  // window runs.
  DescribeFields(c);
  c.Field("weaponProgressRoot", &SkinProgressWindowView::weaponProgressRoot);
  c.Field("weaponFilledImage", &SkinProgressWindowView::weaponFilledImage);
  c.Field("trailProgressRoot", &SkinProgressWindowView::trailProgressRoot);
  c.Field("trailFilledImage", &SkinProgressWindowView::trailFilledImage);
  c.Field("handProgressRoot", &SkinProgressWindowView::handProgressRoot);
  c.Field("handFilledImage", &SkinProgressWindowView::handFilledImage);
  c.Field("percentText", &SkinProgressWindowView::percentText);
}

}  // namespace UI::Windows::SkinProgressWindow
