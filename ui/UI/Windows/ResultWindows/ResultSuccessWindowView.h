// SPDX-License-Identifier: MIT
// The success window's view: the level, the kills and the reward, a claim button (the leave
// button), an x2 claim button (the reward button: a rewarded advertisement) with its waiting
// indicator, a settings button, an error toast, and what the coin fly needs (its settings, the
// coins' parent and template). The claim button fades in late and is usable only once the view
// is unlocked and its fade has finished. Coin flies run on the view and stop when it is
// disabled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/CancellationScope.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/TypeOf.h"
#include "ui/UI/Animation/MoneyAnimationInfo.h"
#include "ui/UI/Windows/ResultWindows/ResultWindowView.h"

namespace UI::Windows::ResultWindows {

class ResultScreenWindowModel;

class ResultSuccessWindowView : public ResultWindowView {
 public:
  platform::Ref<platform::Text> textEliminations;
  platform::Ref<platform::Text> textMoneyReward;
  platform::Ref<platform::Text> textClaimReward;
  platform::Ref<platform::Text> textClaimX2Reward;
  Animation::MoneyAnimationInfo moneyAnimationInfo;
  platform::Ref<platform::Transform> moneyContainer;
  /// The coin template's path.
  std::string moneyTemplate = "UI/Coin";

  const Animation::MoneyAnimationInfo& MoneyAnimationInfo() const { return moneyAnimationInfo; }
  platform::Transform* MoneyContainer() const { return moneyContainer.Get(); }
  const std::string& MoneyTemplate() const { return moneyTemplate; }
  /// Cancelled when the view is disabled: the coin flies running on the view wait on it.
  platform::CancellationToken RoutineToken();

  /// The kills, the base reward and three times it on the x2 button.
  void Setup(const ResultScreenWindowModel& model, std::int32_t baseReward);

  static void Describe(platform::ClassBuilder<ResultSuccessWindowView>& c);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<platform::CancellationScope> routines_ = std::make_unique<platform::CancellationScope>();
};

}  // namespace UI::Windows::ResultWindows
