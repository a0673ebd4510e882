// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/StandIns/StandInWindowView.h"

namespace UI::Windows::StandIns {

// Turns a button click or an elapsed timer into a single OnClose per show. Both paths meet in
// Close, where closed_ lets the first through and drops later ones. The flag starts out true and
// Hide sets it again, so clicks do nothing until Show has cleared it.
void StandInWindowView::Awake() {
  if (auto* button = closeButton.Get()) click_ = button->onClick.SubscribeScoped([this] { Close(); });
}

void StandInWindowView::OnDestroy() { autoContinue_.Kill(); }

platform::Task<void> StandInWindowView::Show() {
  closed_ = false;
  autoContinue_.Kill();
  if (autoContinueSeconds > 0.f)
    autoContinue_ = platform::Tween::DelayedCall(
                        autoContinueSeconds, [this] { Close(); }, platform::Clock::Real)
                        .SetTarget(*this);
  return BaseWindowView::Show();
}

platform::Task<void> StandInWindowView::Hide() {
  autoContinue_.Kill();
  closed_ = true;
  return BaseWindowView::Hide();
}

void StandInWindowView::SetViewInteractable(bool isInteractable) {
  if (auto* button = closeButton.Get()) button->SetInteractable(isInteractable);
}

void StandInWindowView::Close() {
  if (closed_) return;
  // Set before the event is raised, so a handler that leads back into Close finds the window
  // already closed.
  closed_ = true;
  autoContinue_.Kill();
  OnClose.Invoke();
}

}  // namespace UI::Windows::StandIns
