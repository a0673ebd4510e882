// SPDX-License-Identifier: MIT
// What the success and death windows' views have in common: the level text, a settings button,
// a reward button (a rewarded advertisement) with the waiting indicator that replaces its label,
// a leave button that fades in late (leaveAlphaAnimation) and is usable only once the view is
// unlocked and its fade has finished, and an error toast. Each view names these fields in its
// files under its own keys (DescribeFields).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/Sequence.h"
#include "platform/TypeOf.h"
#include "ui/UI/Animation/NoThanksAnimation/AlphaAnimationController.h"
#include "ui/UI/Screens/Base/BaseAnimatedWindowView.h"

namespace UI::Windows::ResultWindows {

class ResultWindowView : public Screens::Base::BaseAnimatedWindowView {
 public:
  /// The file keys of the fields each view names in its own way.
  struct FieldKeys {
    const char* rewardButton;
    const char* leaveButton;
    const char* rewardTextGO;
    const char* leaveAlphaAnimation;
  };

  platform::Ref<platform::Button> settingsButton;
  /// Asks for the rewarded advertisement.
  platform::Ref<platform::Button> rewardButton;
  /// Leaves without it; a tap locks the view first.
  platform::Ref<platform::Button> leaveButton;
  platform::Ref<platform::Text> textLevel;
  platform::Ref<platform::Text> errorText;
  platform::Ref<platform::Image> errorBG;
  /// The waiting indicator on the reward button.
  platform::Ref<platform::GameObject> loadGO;
  /// The reward button's label, hidden while the indicator shows.
  platform::Ref<platform::GameObject> rewardTextGO;
  platform::Ref<Animation::NoThanksAnimation::AlphaAnimationController> leaveAlphaAnimation;

  platform::Event<> OnSettingsButtonClick;
  platform::Event<> OnRewardButtonClick;
  platform::Event<> OnLeaveButtonClick;
  platform::Event<> OnAppQuit;

  /// The three buttons follow `isInteractable`; the leave button only once its fade is done.
  void SetViewInteractable(bool isInteractable) override;
  bool IsViewInteractable() const { return interactable_; }
  /// "LEVEL {levelIndex + 1}".
  void SetLevel(std::int32_t levelIndex);
  /// The waiting indicator on the reward button instead of its label.
  void EnableLoadReward(bool enable);
  /// The message on the error toast for 2 s of real time; the view is unlocked after it.
  void ShowError(const std::string& message);

  /// The shared fields, in the order the views list them: settingsButton, the two buttons,
  /// textLevel, the toast, the indicator, the reward button's label and the leave button's fade.
  template <class T>
  static void DescribeFields(platform::ClassBuilder<T>& c, const FieldKeys& keys) {
    c.Field("settingsButton", &T::settingsButton);
    c.Field(keys.rewardButton, &T::rewardButton);
    c.Field(keys.leaveButton, &T::leaveButton);
    c.Field("textLevel", &T::textLevel);
    c.Field("errorText", &T::errorText);
    c.Field("errorBG", &T::errorBG);
    c.Field("loadGO", &T::loadGO);
    c.Field(keys.rewardTextGO, &T::rewardTextGO);
    c.Field(keys.leaveAlphaAnimation, &T::leaveAlphaAnimation);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override { OnAppQuit.Invoke(); }

 private:
  void ApplyInteractable();
  bool interactable_ = false;
  platform::Sequence toast_;
  std::vector<platform::ScopedSubscription> subscriptions_;
};

}  // namespace UI::Windows::ResultWindows
