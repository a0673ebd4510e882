// SPDX-License-Identifier: MIT
#include "ui/UI/Widget/TimingTapWidget.h"

#include <cmath>
#include <string>
#include <utility>

#include "foundation/Signals/TimingTapCompleteSignal.h"
#include "platform/CanvasTweens.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace UI::Widget {

void TimingTapWidget::Construct(platform::SignalBus& signalBus,
                                Game::Controllers::GameInputController& gameInputController) {
  signalBus_ = &signalBus;
  gameInputController_ = &gameInputController;
}

void TimingTapWidget::StartTimer() {
  StopTweens();
  touchStarted_.Reset();
  running_ = true;

  swingProgress_ = 0.f;
  // The pointer starts at the bottom at once, so that a tap before the first swing step reads
  // the new run's position and not where the last run left it.
  PlacePointer(0.f);
  if (auto* bar = imageTimeFill.Get()) bar->SetFillAmount(1.f);

  tweenTimer_ = platform::Tween::Value(1.f, 0.f, timeTotalAmount,
                                       [this](float fill) {
                                         if (auto* bar = imageTimeFill.Get()) bar->SetFillAmount(fill);
                                       })
                    .SetTarget(*this)
                    .OnComplete([this] { Finish(); });
  tweenPointer_ = platform::Tween::Value(0.f, 2.f, timeCycleDuration, [this](float v) { PlacePointer(v); })
                      .SetEase(easing)
                      .SetLoops(-1, platform::LoopType::Restart)
                      .SetTarget(*this);

  if (auto* input = gameInputController_.Get())
    touchStarted_ = input->OnTouchStarted.SubscribeScoped(
        [this](Game::Controllers::GameInputController::TouchData touch) { OnTouchStarted(touch); });
  else
    platform::Log::Error("TimingTapWidget: no touch input; the run ends with its countdown");
}

void TimingTapWidget::ProcessStartGameSignal(const Signals::StartGameSignal& /*signal*/) { StartTimer(); }

void TimingTapWidget::PlacePointer(float progress) {
  swingProgress_ = progress;
  const float f = progress <= 1.f ? progress : 2.f - progress;
  const glm::vec2 anchor = minAnchor + (maxAnchor - minAnchor) * f;
  if (auto* pointer = rtrPointer.Get()) {
    pointer->SetAnchorMin(anchor);
    pointer->SetAnchorMax(anchor);
    pointer->SetAnchoredPosition({0.f, 0.f});
  }
}

float TimingTapWidget::CurrentValue() const {
  const auto* pointer = rtrPointer.Get();
  const float span = maxAnchor.y - minAnchor.y;
  // Equal anchors leave no span to measure the pointer in: 0, never a NaN.
  if (!pointer || !std::isfinite(span) || std::abs(span) < 1e-6f) return 0.f;
  const float value = (pointer->AnchorMin().y - minAnchor.y) / span;
  return std::isfinite(value) ? value : 0.f;
}

void TimingTapWidget::OnTouchStarted(const Game::Controllers::GameInputController::TouchData& touch) {
  if (touch.wasOverUI) return;
  Finish();
}

void TimingTapWidget::Finish() {
  // Once only: a run that ended by its countdown takes no later tap, and a tap ends the countdown.
  if (!running_) return;
  running_ = false;
  touchStarted_.Reset();
  StopTweens();

  const float result = CurrentValue();
  platform::Log::Info("Tap value: {0}", result);
  if (auto* pointer = rtrPointer.Get())
    platform::CanvasTweens::PunchScale(pointer->GetTransform(), glm::vec3(kPunch), kPunchDuration, kPunchVibrato,
                                       kPunchElasticity);
  if (signalBus_) signalBus_->Fire(Signals::TimingTapCompleteSignal{.Value = result});
}

void TimingTapWidget::StopTweens() {
  // The handles are cleared first: a completion that runs inside Kill finds the run over.
  platform::Tween timer = std::exchange(tweenTimer_, {});
  platform::Tween pointer = std::exchange(tweenPointer_, {});
  timer.Kill();
  pointer.Kill();
}

void TimingTapWidget::OnEnable() {
  if (auto* hint = goHintPanel.Get()) hint->SetActive(true);
}

void TimingTapWidget::OnDisable() {
  if (auto* hint = goHintPanel.Get()) hint->SetActive(false);
  // A run cut short by the widget going away ends without a result: no tap reaches it later.
  running_ = false;
  touchStarted_.Reset();
  StopTweens();
  platform::Tween::KillByTarget(*this);
  if (auto* pointer = rtrPointer.Get()) platform::Tween::KillByTarget(pointer->GetTransform());
}

void TimingTapWidget::OnDestroy() {
  running_ = false;
  touchStarted_.Reset();
  StopTweens();
}

void TimingTapWidget::Describe(platform::ClassBuilder<TimingTapWidget>& c) {
  c.Name("UI.Widget.TimingTapWidget", "Game");
  c.Field("imageTimeFill", &TimingTapWidget::imageTimeFill);
  c.Field("rtrPointer", &TimingTapWidget::rtrPointer);
  c.Field("minAnchor", &TimingTapWidget::minAnchor);
  c.Field("maxAnchor", &TimingTapWidget::maxAnchor);
  c.Field("timeTotalAmount", &TimingTapWidget::timeTotalAmount);
  c.Field("timeCycleDuration", &TimingTapWidget::timeCycleDuration);
  // The ease by its name ("Linear", "InOutSine", ...); an unknown name is logged and the swing
  // stays linear.
  c.Property(
      "easing", [](const TimingTapWidget& w) { return std::string(platform::EaseName(w.easing)); },
      [](TimingTapWidget& w, const std::string& name) {
        for (int i = 0; i < platform::EaseCount; ++i)
          if (platform::EaseName(static_cast<platform::Ease>(i)) == name) {
            w.easing = static_cast<platform::Ease>(i);
            return;
          }
        platform::Log::Error("TimingTapWidget: unknown easing \"{}\"; the swing stays linear", name);
        w.easing = platform::Ease::Linear;
      });
  c.Field("goHintPanel", &TimingTapWidget::goHintPanel);
}

}  // namespace UI::Widget
