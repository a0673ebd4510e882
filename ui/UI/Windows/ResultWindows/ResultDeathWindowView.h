// SPDX-License-Identifier: MIT
// The death window's view: the level, a revive button (a rewarded advertisement) with its
// waiting indicator, an exit button that fades in late (exitBtnAlphaAnimation) and is usable
// only once the view is unlocked and its fade has finished, a settings button and an error
// toast.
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

class ResultDeathWindowView : public Screens::Base::BaseAnimatedWindowView {
 public:
  platform::Ref<platform::Button> settingsButton;
  platform::Ref<platform::Button> buttonRevive;
  platform::Ref<platform::Button> buttonExit;
  platform::Ref<platform::Text> textLevel;
  platform::Ref<platform::Text> errorText;
  platform::Ref<platform::Image> errorBG;
  platform::Ref<platform::GameObject> loadGO;
  platform::Ref<platform::GameObject> buttonReviveTextGO;
  platform::Ref<Animation::NoThanksAnimation::AlphaAnimationController> exitBtnAlphaAnimation;

  platform::Event<> OnSettingsButtonClick;
  platform::Event<> OnReviveButtonClick;
  platform::Event<> OnExitButtonClick;
  platform::Event<> OnAppQuit;

  /// The three buttons follow `isInteractable`; the exit button only once its fade is done.
  void SetViewInteractable(bool isInteractable) override;
  bool IsViewInteractable() const { return interactable_; }
  /// "LEVEL {levelIndex + 1}".
  void SetLevel(std::int32_t levelIndex);
  /// The waiting indicator on the revive button instead of its label.
  void EnableLoadReward(bool enable);
  /// The message on the error toast for 2 s of real time; the view is unlocked after it.
  void ShowError(const std::string& message);

  static void Describe(platform::ClassBuilder<ResultDeathWindowView>& c);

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
