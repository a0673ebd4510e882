// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ResultWindows/ResultSuccessWindowView.h"

#include <fmt/format.h>

#include "ui/UI/Windows/ResultWindows/ResultScreenWindowModel.h"

namespace UI::Windows::ResultWindows {

// Shows the play's results and owns the cancellation scope that coin flights run under. Enabling
// makes sure a usable scope exists, RoutineToken hands out its token, and disabling or destroying
// the view cancels it. Setup writes the numbers, and Describe binds the fields by name.
void ResultSuccessWindowView::OnEnable() {
  // A cancelled scope stays cancelled, so showing the view again needs a new one; tokens from the
  // earlier showing remain cancelled.
  if (routines_->IsCancellationRequested()) routines_ = std::make_unique<platform::CancellationScope>();
  ResultWindowView::OnEnable();
}

void ResultSuccessWindowView::OnDisable() {
  // Flights are cancelled before the base class handles the disabling.
  routines_->Cancel();
  ResultWindowView::OnDisable();
}

void ResultSuccessWindowView::OnDestroy() {
  routines_->Cancel();
  ResultWindowView::OnDestroy();
}

platform::CancellationToken ResultSuccessWindowView::RoutineToken() { return routines_->Token(); }

void ResultSuccessWindowView::Setup(const ResultScreenWindowModel& model, std::int32_t baseReward) {
  // Takes 64 bits so that it can also print the tripled reward, and skips a text that is not
  // assigned.
  auto write = [](const platform::Ref<platform::Text>& ref, std::int64_t value) {
    if (auto* text = ref.Get()) text->text = fmt::format("{}", value);
  };
  write(textEliminations, model.Eliminations);
  write(textClaimReward, baseReward);
  // Widened before multiplying: a base of 1,000,000,000 prints as 3000000000 instead of
  // overflowing.
  write(textClaimX2Reward, static_cast<std::int64_t>(baseReward) * 3);
  write(textMoneyReward, baseReward);
}

void ResultSuccessWindowView::Describe(platform::ClassBuilder<ResultSuccessWindowView>& c) {
  c.Name("UI.Windows.ResultWindows.ResultSuccessWindowView", "Game");
  // The shared reward and leave roles get this window's own field names here; the fields below
  // exist only in this view.
  DescribeFields(c, {.rewardButton = "buttonClaimX2",
                     .leaveButton = "buttonClaim",
                     .rewardTextGO = "claimX2TextGO",
                     .leaveAlphaAnimation = "claimAlphaAnimation"});
  c.Field("textEliminations", &ResultSuccessWindowView::textEliminations);
  c.Field("textMoneyReward", &ResultSuccessWindowView::textMoneyReward);
  c.Field("textClaimReward", &ResultSuccessWindowView::textClaimReward);
  c.Field("textClaimX2Reward", &ResultSuccessWindowView::textClaimX2Reward);
  c.Field("moneyAnimationInfo", &ResultSuccessWindowView::moneyAnimationInfo);
  c.Field("moneyContainer", &ResultSuccessWindowView::moneyContainer);
  c.Field("moneyTemplate", &ResultSuccessWindowView::moneyTemplate);
}

}  // namespace UI::Windows::ResultWindows
