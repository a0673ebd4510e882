// SPDX-License-Identifier: MIT
// The success window's view: the level, the kills and the reward, a claim button, an x2 claim
// button (a rewarded advertisement) with its waiting indicator, a settings button, an error
// toast, and what the coin fly needs (its settings, the coins' parent and template). The claim
// button fades in late (claimAlphaAnimation) and is usable only once the view is unlocked and
// its fade has finished. Coin flies run on the view and stop when it is disabled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/CancellationScope.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/Sequence.h"
#include "platform/Transform.h"
#include "platform/TypeOf.h"
#include "ui/UI/Animation/MoneyAnimationInfo.h"
#include "ui/UI/Animation/NoThanksAnimation/AlphaAnimationController.h"
#include "ui/UI/Screens/Base/BaseAnimatedWindowView.h"

namespace UI::Windows::ResultWindows {

class ResultScreenWindowModel;

class ResultSuccessWindowView : public Screens::Base::BaseAnimatedWindowView {
 public:
  platform::Ref<platform::Button> settingsButton;
  platform::Ref<platform::Button> buttonClaim;
  platform::Ref<platform::Button> buttonClaimX2;
  platform::Ref<platform::Text> textLevel;
  platform::Ref<platform::Text> textEliminations;
  platform::Ref<platform::Text> textMoneyReward;
  platform::Ref<platform::Text> textClaimReward;
  platform::Ref<platform::Text> textClaimX2Reward;
  Animation::MoneyAnimationInfo moneyAnimationInfo;
  platform::Ref<platform::Transform> moneyContainer;
  /// The coin template's path.
  std::string moneyTemplate = "UI/Coin";
  platform::Ref<Animation::NoThanksAnimation::AlphaAnimationController> claimAlphaAnimation;
  platform::Ref<platform::Text> errorText;
  platform::Ref<platform::Image> errorBG;
  platform::Ref<platform::GameObject> loadGO;
  platform::Ref<platform::GameObject> claimX2TextGO;

  platform::Event<> OnSettingsButtonClick;
  platform::Event<> OnClaimButtonClick;
  platform::Event<> OnClaimX2ButtonClick;
  platform::Event<> OnAppQuit;

  const Animation::MoneyAnimationInfo& MoneyAnimationInfo() const { return moneyAnimationInfo; }
  platform::Transform* MoneyContainer() const { return moneyContainer.Get(); }
  const std::string& MoneyTemplate() const { return moneyTemplate; }
  /// Cancelled when the view is disabled: the coin flies running on the view wait on it.
  platform::CancellationToken RoutineToken();

  /// The three buttons follow `isInteractable`; the claim button only once its fade is done.
  void SetViewInteractable(bool isInteractable) override;
  bool IsViewInteractable() const { return interactable_; }
  /// "LEVEL {levelIndex + 1}".
  void SetLevel(std::int32_t levelIndex);
  /// The waiting indicator on the x2 button instead of its label.
  void EnableLoadReward(bool enable);
  /// The message on the error toast for 2 s of real time; the view is unlocked after it.
  void ShowError(const std::string& message);
  /// The kills, the base reward and three times it on the x2 button.
  void Setup(const ResultScreenWindowModel& model, std::int32_t baseReward);

  static void Describe(platform::ClassBuilder<ResultSuccessWindowView>& c);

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
  std::unique_ptr<platform::CancellationScope> routines_ = std::make_unique<platform::CancellationScope>();
  std::vector<platform::ScopedSubscription> subscriptions_;
};

}  // namespace UI::Windows::ResultWindows
