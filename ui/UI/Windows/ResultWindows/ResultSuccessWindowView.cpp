// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ResultWindows/ResultSuccessWindowView.h"

#include <fmt/format.h>

#include "platform/Clock.h"
#include "platform/Tween.h"
#include "ui/UI/Windows/ResultWindows/ResultScreenWindowModel.h"

namespace UI::Windows::ResultWindows {

void ResultSuccessWindowView::Awake() {
  if (auto* button = settingsButton.Get())
    subscriptions_.push_back(button->onClick.SubscribeScoped([this] { OnSettingsButtonClick.Invoke(); }));
  if (auto* button = buttonClaim.Get())
    subscriptions_.push_back(button->onClick.SubscribeScoped([this] {
      SetViewInteractable(false);
      OnClaimButtonClick.Invoke();
    }));
  if (auto* button = buttonClaimX2.Get())
    subscriptions_.push_back(button->onClick.SubscribeScoped([this] { OnClaimX2ButtonClick.Invoke(); }));
  if (auto* fade = claimAlphaAnimation.Get())
    subscriptions_.push_back(fade->OnFinished.SubscribeScoped([this] { ApplyInteractable(); }));
}

void ResultSuccessWindowView::OnEnable() {
  if (routines_->IsCancellationRequested()) routines_ = std::make_unique<platform::CancellationScope>();
  if (auto* fade = claimAlphaAnimation.Get()) fade->StartAnimation();
  ApplyInteractable();
}

void ResultSuccessWindowView::OnDisable() {
  routines_->Cancel();
  toast_.Kill();
  if (auto* bg = errorBG.Get()) bg->GetGameObject().SetActive(false);
  if (auto* fade = claimAlphaAnimation.Get()) fade->EndAnimationImmediately();
}

void ResultSuccessWindowView::OnDestroy() {
  routines_->Cancel();
  toast_.Kill();
  subscriptions_.clear();
}

platform::CancellationToken ResultSuccessWindowView::RoutineToken() { return routines_->Token(); }

void ResultSuccessWindowView::SetViewInteractable(bool isInteractable) {
  interactable_ = isInteractable;
  ApplyInteractable();
}

void ResultSuccessWindowView::ApplyInteractable() {
  const auto* fade = claimAlphaAnimation.Get();
  auto set = [&](const platform::Ref<platform::Button>& ref) {
    if (auto* button = ref.Get()) button->SetInteractable(interactable_ && (!fade || fade->CanInteract(button)));
  };
  set(settingsButton);
  set(buttonClaim);
  set(buttonClaimX2);
}

void ResultSuccessWindowView::SetLevel(std::int32_t levelIndex) {
  if (auto* text = textLevel.Get()) text->text = fmt::format("LEVEL {}", static_cast<std::int64_t>(levelIndex) + 1);
}

void ResultSuccessWindowView::EnableLoadReward(bool enable) {
  if (auto* go = loadGO.Get()) go->SetActive(enable);
  if (auto* go = claimX2TextGO.Get()) go->SetActive(!enable);
}

void ResultSuccessWindowView::ShowError(const std::string& message) {
  if (auto* text = errorText.Get()) text->text = message;
  if (auto* bg = errorBG.Get()) bg->GetGameObject().SetActive(true);
  toast_.Kill();
  platform::Ref<ResultSuccessWindowView> self(this);
  toast_ = platform::Sequence::Create();
  toast_.AppendInterval(2.f).SetUpdate(platform::Clock::Real).OnComplete([self] {
    auto* view = self.Get();
    if (!view) return;
    view->SetViewInteractable(true);
    if (auto* bg = view->errorBG.Get()) bg->GetGameObject().SetActive(false);
  });
}

void ResultSuccessWindowView::Setup(const ResultScreenWindowModel& model, std::int32_t baseReward) {
  auto write = [](const platform::Ref<platform::Text>& ref, std::int64_t value) {
    if (auto* text = ref.Get()) text->text = fmt::format("{}", value);
  };
  write(textEliminations, model.Eliminations);
  write(textClaimReward, baseReward);
  write(textClaimX2Reward, static_cast<std::int64_t>(baseReward) * 3);
  write(textMoneyReward, baseReward);
}

void ResultSuccessWindowView::Describe(platform::ClassBuilder<ResultSuccessWindowView>& c) {
  c.Name("UI.Windows.ResultWindows.ResultSuccessWindowView", "Game");
  c.Field("settingsButton", &ResultSuccessWindowView::settingsButton);
  c.Field("buttonClaim", &ResultSuccessWindowView::buttonClaim);
  c.Field("buttonClaimX2", &ResultSuccessWindowView::buttonClaimX2);
  c.Field("textLevel", &ResultSuccessWindowView::textLevel);
  c.Field("textEliminations", &ResultSuccessWindowView::textEliminations);
  c.Field("textMoneyReward", &ResultSuccessWindowView::textMoneyReward);
  c.Field("textClaimReward", &ResultSuccessWindowView::textClaimReward);
  c.Field("textClaimX2Reward", &ResultSuccessWindowView::textClaimX2Reward);
  c.Field("moneyAnimationInfo", &ResultSuccessWindowView::moneyAnimationInfo);
  c.Field("moneyContainer", &ResultSuccessWindowView::moneyContainer);
  c.Field("moneyTemplate", &ResultSuccessWindowView::moneyTemplate);
  c.Field("claimAlphaAnimation", &ResultSuccessWindowView::claimAlphaAnimation);
  c.Field("errorText", &ResultSuccessWindowView::errorText);
  c.Field("errorBG", &ResultSuccessWindowView::errorBG);
  c.Field("loadGO", &ResultSuccessWindowView::loadGO);
  c.Field("claimX2TextGO", &ResultSuccessWindowView::claimX2TextGO);
}

}  // namespace UI::Windows::ResultWindows
