// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ResultWindows/ResultDeathWindowView.h"

#include <fmt/format.h>

#include "platform/Clock.h"
#include "platform/Tween.h"

namespace UI::Windows::ResultWindows {

void ResultDeathWindowView::Awake() {
  if (auto* button = settingsButton.Get())
    subscriptions_.push_back(button->onClick.SubscribeScoped([this] { OnSettingsButtonClick.Invoke(); }));
  if (auto* button = buttonRevive.Get())
    subscriptions_.push_back(button->onClick.SubscribeScoped([this] { OnReviveButtonClick.Invoke(); }));
  if (auto* button = buttonExit.Get())
    subscriptions_.push_back(button->onClick.SubscribeScoped([this] {
      SetViewInteractable(false);
      OnExitButtonClick.Invoke();
    }));
  if (auto* fade = exitBtnAlphaAnimation.Get())
    subscriptions_.push_back(fade->OnFinished.SubscribeScoped([this] { ApplyInteractable(); }));
}

void ResultDeathWindowView::OnEnable() {
  if (auto* fade = exitBtnAlphaAnimation.Get()) fade->StartAnimation();
  ApplyInteractable();
}

void ResultDeathWindowView::OnDisable() {
  toast_.Kill();
  if (auto* bg = errorBG.Get()) bg->GetGameObject().SetActive(false);
  if (auto* fade = exitBtnAlphaAnimation.Get()) fade->EndAnimationImmediately();
}

void ResultDeathWindowView::OnDestroy() {
  toast_.Kill();
  subscriptions_.clear();
}

void ResultDeathWindowView::SetViewInteractable(bool isInteractable) {
  interactable_ = isInteractable;
  ApplyInteractable();
}

void ResultDeathWindowView::ApplyInteractable() {
  const auto* fade = exitBtnAlphaAnimation.Get();
  auto set = [&](const platform::Ref<platform::Button>& ref) {
    if (auto* button = ref.Get()) button->SetInteractable(interactable_ && (!fade || fade->CanInteract(button)));
  };
  set(settingsButton);
  set(buttonRevive);
  set(buttonExit);
}

void ResultDeathWindowView::SetLevel(std::int32_t levelIndex) {
  if (auto* text = textLevel.Get()) text->text = fmt::format("LEVEL {}", static_cast<std::int64_t>(levelIndex) + 1);
}

void ResultDeathWindowView::EnableLoadReward(bool enable) {
  if (auto* go = loadGO.Get()) go->SetActive(enable);
  if (auto* go = buttonReviveTextGO.Get()) go->SetActive(!enable);
}

void ResultDeathWindowView::ShowError(const std::string& message) {
  if (auto* text = errorText.Get()) text->text = message;
  if (auto* bg = errorBG.Get()) bg->GetGameObject().SetActive(true);
  toast_.Kill();
  platform::Ref<ResultDeathWindowView> self(this);
  toast_ = platform::Sequence::Create();
  toast_.AppendInterval(2.f).SetUpdate(platform::Clock::Real).OnComplete([self] {
    auto* view = self.Get();
    if (!view) return;
    view->SetViewInteractable(true);
    if (auto* bg = view->errorBG.Get()) bg->GetGameObject().SetActive(false);
  });
}

void ResultDeathWindowView::Describe(platform::ClassBuilder<ResultDeathWindowView>& c) {
  c.Name("UI.Windows.ResultWindows.ResultDeathWindowView", "Game");
  c.Field("settingsButton", &ResultDeathWindowView::settingsButton);
  c.Field("buttonRevive", &ResultDeathWindowView::buttonRevive);
  c.Field("buttonExit", &ResultDeathWindowView::buttonExit);
  c.Field("textLevel", &ResultDeathWindowView::textLevel);
  c.Field("errorText", &ResultDeathWindowView::errorText);
  c.Field("errorBG", &ResultDeathWindowView::errorBG);
  c.Field("loadGO", &ResultDeathWindowView::loadGO);
  c.Field("buttonReviveTextGO", &ResultDeathWindowView::buttonReviveTextGO);
  c.Field("exitBtnAlphaAnimation", &ResultDeathWindowView::exitBtnAlphaAnimation);
}

}  // namespace UI::Windows::ResultWindows
