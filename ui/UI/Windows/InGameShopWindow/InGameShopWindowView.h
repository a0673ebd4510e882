// SPDX-License-Identifier: MIT
// The view of the in-game shop window: the three offer cells under itemsContainer (made by the
// controller from itemViewTemplate), a skip button that fades in late, and an error banner.
// Locking the view switches off every control under rootCanvasGroup. The skip button is also
// the back action.
#pragma once

#include <string>

#include "platform/CanvasGroup.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Selectable.h"
#include "platform/Sequence.h"
#include "platform/TypeOf.h"
#include "ui/UI/Animation/NoThanksAnimation/AlphaAnimationController.h"
#include "ui/UI/Screens/Base/BaseWindowView.h"

namespace UI::Windows::InGameShopWindow {

class InGameShopWindowView : public Screens::Base::BaseWindowView {
 public:
  /// How long the error banner stays (real time); input comes back after it.
  static constexpr float kErrorSeconds = 2.f;

  platform::Ref<platform::CanvasGroup> rootCanvasGroup;
  platform::Ref<platform::Button> skipButton;
  platform::Ref<platform::RectTransform> itemsContainer;
  /// The cell's template path ("UI/Windows/InGameShopItem").
  std::string itemViewTemplate;
  platform::Ref<platform::Text> errorText;
  platform::Ref<platform::GameObject> errorBG;
  platform::Ref<Animation::NoThanksAnimation::AlphaAnimationController> skipAlphaAnimation;

  platform::Event<> OnSkipClicked;

  platform::RectTransform* ItemsContainer() const { return itemsContainer.Get(); }
  const std::string& ItemViewTemplate() const { return itemViewTemplate; }

  /// rootCanvasGroup's interactable flag.
  void SetViewInteractable(bool isInteractable) override;
  bool IsViewInteractable() const;
  /// The message in the error banner; after kErrorSeconds the banner goes and the view is
  /// unlocked again.
  void ShowError(const std::string& message);
  platform::Button* BackButton() override { return skipButton.Get(); }

  static void Describe(platform::ClassBuilder<InGameShopWindowView>& c);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::ScopedSubscription skip_;
  platform::Sequence toast_;
};

}  // namespace UI::Windows::InGameShopWindow
