// SPDX-License-Identifier: MIT
// The view of a window whose own screen comes later (the level reward, the shops, the skin
// windows): a titled panel with one button, "CloseButton". The controller decides what the
// button does; a view with autoContinueSeconds above 0 also continues by itself after that many
// seconds of real time, so that the game's own flows that pass through the window go on.
#pragma once

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/Tween.h"
#include "platform/TypeOf.h"
#include "ui/UI/Screens/Base/BaseWindowView.h"

namespace UI::Windows::StandIns {

class StandInWindowView : public Screens::Base::BaseWindowView {
 public:
  platform::Ref<platform::Button> closeButton;
  /// 0: only the button continues.
  float autoContinueSeconds = 0.f;

  /// Raised once per show: by the button or by the timer.
  platform::Event<> OnClose;

  platform::Task<void> Show() override;
  platform::Task<void> Hide() override;
  void SetViewInteractable(bool isInteractable) override;
  platform::Button* BackButton() override { return closeButton.Get(); }

  template <class T>
  static void DescribeFields(platform::ClassBuilder<T>& c) {
    c.Field("closeButton", &T::closeButton);
    c.Field("autoContinueSeconds", &T::autoContinueSeconds);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Close();
  platform::ScopedSubscription click_;
  platform::Tween autoContinue_;
  bool closed_ = true;
};

}  // namespace UI::Windows::StandIns
