// SPDX-License-Identifier: MIT
// The main screen's view: the level label, the progress tracker, the settings and shop buttons
// (with the shop's notification dot) and the tutorial hint. It raises OnSettingsButtonClick and
// OnShopButtonClick for its buttons, and OnEnabled / OnDisabled whenever its object becomes
// active or inactive. The view has no full-screen touch target: a touch outside its buttons is
// not over the interface, and starts the play.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/Sequence.h"
#include "platform/TypeOf.h"
#include "ui/UI/Animation/MainScreenAnimations/BaseShowHideAnimation.h"
#include "ui/UI/Screens/Base/BaseAnimatedWindowView.h"
#include "ui/UI/Widget/WorldProgressTrackerWidget.h"

namespace UI::MainScreen {

class MainScreenWindowView : public Screens::Base::BaseAnimatedWindowView {
 public:
  /// The element tweens whose Hide runs before the screen leaves (may be empty).
  std::vector<platform::Ref<Animation::MainScreenAnimations::BaseShowHideAnimation>> uiAnimators;
  platform::Ref<platform::Button> settingsButton;
  platform::Ref<platform::Button> shopButton;
  platform::Ref<platform::Text> textLevel;
  platform::Ref<Widget::WorldProgressTrackerWidget> worldProgressTracker;
  /// The shop's notification dot.
  platform::Ref<platform::GameObject> notifyImage;
  /// The tutorial hint (may be absent).
  platform::Ref<platform::GameObject> tutorialGO;
  // Kept with the template; nothing reads them.
  float settingsPanelAnimationDuration = 0.3f;
  platform::Ref<platform::Button> playButton;
  platform::Sequence skinAvaiableNotifySequence;
  /// The dot's local position when the view was created.
  glm::vec3 startSkinCounterPosition{0.f};

  platform::Event<> OnSettingsButtonClick;
  platform::Event<> OnShopButtonClick;
  platform::Event<> OnEnabled;
  platform::Event<> OnDisabled;

  /// "LEVEL {levelIndex + 1}".
  void SetLevel(int levelIndex);
  void SetActiveShopNotify(bool isActive);
  /// Shows or hides the hint, when there is one.
  void ActiveTutorial(bool isActive);
  /// Hide on every element tween of uiAnimators, in order.
  void PlayUIHideAnimation();
  /// Locks or unlocks the settings and the shop button.
  void SetViewInteractable(bool isInteractable) override;
  Widget::WorldProgressTrackerWidget* WorldProgressTracker() const { return worldProgressTracker.Get(); }

  static void Describe(platform::ClassBuilder<MainScreenWindowView>& c);

 protected:
  void Awake() override;
  void OnEnable() override { OnEnabled.Invoke(); }
  void OnDisable() override { OnDisabled.Invoke(); }
  void OnDestroy() override;

 private:
  platform::ScopedSubscription settingsClick_;
  platform::ScopedSubscription shopClick_;
};

}  // namespace UI::MainScreen
