// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ResultWindows/ResultWindowView.h"

#include <fmt/format.h>

#include "platform/Clock.h"
#include "platform/Tween.h"

namespace UI::Windows::ResultWindows {

// Passes the button clicks on as the view's own events and works out which buttons can be pressed.
// One stored lock flag and the leave fade together decide that, so the result is computed again
// whenever the flag changes, the view is enabled or the fade finishes. Enabling starts the fade,
// and disabling ends it at once and drops a running error toast.
void ResultWindowView::Awake() {
  if (auto* button = settingsButton.Get())
    subscriptions_.push_back(button->onClick.SubscribeScoped([this] { OnSettingsButtonClick.Invoke(); }));
  if (auto* button = rewardButton.Get())
    subscriptions_.push_back(button->onClick.SubscribeScoped([this] { OnRewardButtonClick.Invoke(); }));
  if (auto* button = leaveButton.Get())
    subscriptions_.push_back(button->onClick.SubscribeScoped([this] {
      // Locks before raising the event, so listeners already find the view locked and one that
      // unlocks it again is not overruled afterwards.
      SetViewInteractable(false);
      OnLeaveButtonClick.Invoke();
    }));
  if (auto* fade = leaveAlphaAnimation.Get())
    subscriptions_.push_back(fade->OnFinished.SubscribeScoped([this] { ApplyInteractable(); }));
}

void ResultWindowView::OnEnable() {
  if (auto* fade = leaveAlphaAnimation.Get()) fade->StartAnimation();
  ApplyInteractable();
}

void ResultWindowView::OnDisable() {
  // The toast's timer normally hides its background. With the timer killed, the background is
  // hidden here directly, so it does not reappear with the next enable.
  toast_.Kill();
  if (auto* bg = errorBG.Get()) bg->GetGameObject().SetActive(false);
  if (auto* fade = leaveAlphaAnimation.Get()) fade->EndAnimationImmediately();
}

void ResultWindowView::OnDestroy() {
  toast_.Kill();
  subscriptions_.clear();
}

void ResultWindowView::SetViewInteractable(bool isInteractable) {
  interactable_ = isInteractable;
  ApplyInteractable();
}

void ResultWindowView::ApplyInteractable() {
  const auto* fade = leaveAlphaAnimation.Get();
  auto set = [&](const platform::Ref<platform::Button>& ref) {
    // Both conditions must hold: an unlocked view still leaves a button disabled while the fade
    // refuses it. Without a fade component the flag alone decides.
    if (auto* button = ref.Get()) button->SetInteractable(interactable_ && (!fade || fade->CanInteract(button)));
  };
  set(settingsButton);
  set(rewardButton);
  set(leaveButton);
}

void ResultWindowView::SetLevel(std::int32_t levelIndex) {
  // Widened to 64 bits before adding one, so the largest 32-bit index cannot overflow. Index 0
  // shows "LEVEL 1".
  if (auto* text = textLevel.Get()) text->text = fmt::format("LEVEL {}", static_cast<std::int64_t>(levelIndex) + 1);
}

void ResultWindowView::EnableLoadReward(bool enable) {
  if (auto* go = loadGO.Get()) go->SetActive(enable);
  if (auto* go = rewardTextGO.Get()) go->SetActive(!enable);
}

void ResultWindowView::ShowError(const std::string& message) {
  if (auto* text = errorText.Get()) text->text = message;
  if (auto* bg = errorBG.Get()) bg->GetGameObject().SetActive(true);
  // Ends the previous toast's timer first. Otherwise a second error 1.5 s after the first would
  // vanish after 0.5 s instead of its full 2 s.
  toast_.Kill();
  // The timer may outlast the view, so the callback holds a reference it can test instead of a
  // bare this.
  platform::Ref<ResultWindowView> self(this);
  toast_ = platform::Sequence::Create();
  toast_.AppendInterval(2.f).SetUpdate(platform::Clock::Real).OnComplete([self] {
    auto* view = self.Get();
    if (!view) return;
    view->SetViewInteractable(true);
    if (auto* bg = view->errorBG.Get()) bg->GetGameObject().SetActive(false);
  });
}

}  // namespace UI::Windows::ResultWindows
