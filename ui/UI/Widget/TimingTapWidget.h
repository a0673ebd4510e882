// SPDX-License-Identifier: MIT
// The timing tap of the bonus finale: a pointer swings up and down a vertical gauge while a
// countdown bar empties; the first touch that does not begin on the interface (or the end of the
// countdown) stops the pointer, and its height between the bottom and the top anchor, 0 to 1,
// goes out as one TimingTapCompleteSignal. The game screen activates the widget and starts it,
// and deactivates it when the result is out.
//
// Everything runs on game time. Deactivating the widget hides the hint, stops every tween of the
// widget and of the pointer, and ends a run that is still going without a result. Main thread.
#pragma once

#include <glm/vec2.hpp>

#include "foundation/Signals/StartGameSignal.h"
#include "gameplay/Game/Controllers/GameInputController.h"
#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Event.h"
#include "platform/Graphic.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/SignalBus.h"
#include "platform/Tween.h"
#include "platform/TypeOf.h"

namespace UI::Widget {

class TimingTapWidget : public platform::Component, public platform::Injectable<TimingTapWidget> {
 public:
  /// The punch the pointer gets when the run ends.
  static constexpr float kPunch = 1.5f;
  static constexpr float kPunchDuration = 0.7f;
  static constexpr int kPunchVibrato = 10;
  static constexpr float kPunchElasticity = 1.f;

  // ---- Authored on the template -------------------------------------------------------------

  /// The countdown bar (filled image).
  platform::Ref<platform::Image> imageTimeFill;
  /// The pointer; its anchors follow the swing.
  platform::Ref<platform::RectTransform> rtrPointer;
  /// The pointer's anchor at the bottom and at the top of its swing.
  glm::vec2 minAnchor{1.f, 0.f};
  glm::vec2 maxAnchor{1.f, 0.9f};
  /// Seconds allowed for the tap.
  float timeTotalAmount = 5.f;
  /// Seconds of one full swing, bottom to top and back.
  float timeCycleDuration = 1.f;
  /// The ease of each full swing.
  platform::Ease easing = platform::Ease::Linear;
  /// The tap hint, shown while the widget is active.
  platform::Ref<platform::GameObject> goHintPanel;

  void Construct(platform::SignalBus& signalBus, Game::Controllers::GameInputController& gameInputController);

  /// Starts a run: the bar full, the pointer at the bottom anchor and swinging, touches listened to.
  void StartTimer();
  /// Starts a run (nothing subscribes it).
  void ProcessStartGameSignal(const Signals::StartGameSignal& signal);

  /// Whether a run is going (listening for its tap).
  bool IsRunning() const { return running_; }
  /// The swing's progress, 0 to 2.
  float SwingProgress() const { return swingProgress_; }
  /// (pointer anchor y - minAnchor.y) / (maxAnchor.y - minAnchor.y); 0 when the two anchors are
  /// at the same height (or the pointer is missing).
  float CurrentValue() const;

  static void Describe(platform::ClassBuilder<TimingTapWidget>& c);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PlacePointer(float progress);
  void OnTouchStarted(const Game::Controllers::GameInputController::TouchData& touch);
  void Finish();
  void StopTweens();

  platform::SignalBus* signalBus_ = nullptr;
  platform::Ref<Game::Controllers::GameInputController> gameInputController_;
  platform::Tween tweenTimer_;
  platform::Tween tweenPointer_;
  float swingProgress_ = 0.f;
  bool running_ = false;
  platform::ScopedSubscription touchStarted_;
};

}  // namespace UI::Widget
