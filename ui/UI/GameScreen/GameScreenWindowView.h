// SPDX-License-Identifier: MIT
// The game screen shown while a level is played: the level label, the kill counter with its
// bounce, the settings (pause) button, the common or boss layout with the boss banner and the
// boss health bar, and the timing-tap widget. Settings clicks go out as OnSettingsClicked only
// while the view is unlocked. Touches pass through it everywhere but on its button.
#pragma once

#include <cstdint>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/Tween.h"
#include "platform/TypeOf.h"
#include "ui/UI/Animation/GameScreenAnimations/KIllCounterBounceAnimation.h"
#include "ui/UI/Screens/Base/BaseWindowView.h"
#include "ui/UI/Widget/TimingTapWidget.h"

namespace UI::GameScreen {

class GameScreenWindowView : public Screens::Base::BaseWindowView {
 public:
  /// Seconds the health bar takes to reach a new value.
  static constexpr float kHealthTweenDuration = 0.5f;

  // ---- Authored on the template -------------------------------------------------------------

  platform::Ref<platform::Text> levelText;
  platform::Ref<platform::Text> killCounter;
  platform::Ref<Animation::GameScreenAnimations::KIllCounterBounceAnimation> killCounterAnimation;
  platform::Ref<platform::Button> settingsButton;
  /// A filled image.
  platform::Ref<platform::Image> healthBarBoss;
  platform::Ref<platform::GameObject> goRootCommonLevel;
  platform::Ref<platform::GameObject> goRootBossLevel;
  platform::Ref<platform::GameObject> goRootBossHealthBar;
  platform::Ref<platform::GameObject> goRootBossfightBanner;
  platform::Ref<Widget::TimingTapWidget> timingTapWidget;
  /// Seconds (real time) between the level's end and the success window.
  float delayAfterConfetty = 2.f;

  float DelayAfterConfetty() const { return delayAfterConfetty; }
  Widget::TimingTapWidget* TimingTapWidget() const { return timingTapWidget.Get(); }

  /// Raised by a settings click while the view is unlocked.
  platform::Event<> OnSettingsClicked;
  /// Raised every time the view's object becomes active (after the banner is hidden).
  platform::Event<> OnEnabled;

  /// "LEVEL {0}" with the number as given.
  void SetLevel(std::int32_t levelNumber);
  /// "{0}/{1}".
  void SetKillCount(std::int32_t killCount, std::int32_t fullCount);
  /// The counter's bounce, then the label.
  void AnimatedUpdateKillCount(std::int32_t killCount, std::int32_t fullCount);
  void SetLevelType(bool isBossFight);
  void ShowBossFightBanner();
  void ShowBossHealth(bool show);
  /// Shows the bar and moves it to `healthFillAmount` (0..1) over 0.5 s; a full bar fills up
  /// from empty. A value outside 0..1 is clamped, one that is not a number empties the bar.
  void SetBossHealth(float healthFillAmount);
  void SetViewInteractable(bool isInteractable) override { isSettingsActive = isInteractable; }
  bool IsSettingsActive() const { return isSettingsActive; }

  static void Describe(platform::ClassBuilder<GameScreenWindowView>& c);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnSettingsButtonClicked();

  bool isSettingsActive = true;
  platform::Tween tweenHealth;
  platform::ScopedSubscription settingsClick_;
};

}  // namespace UI::GameScreen
