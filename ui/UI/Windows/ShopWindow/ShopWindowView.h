// SPDX-License-Identifier: MIT
// The skin shop's window: three tabs (weapons, trails, hands) over their page areas, the random
// unlock button, the coins-for-an-advertisement button with its cool-down label, its loading
// indicator and caption, the exit button, the unlock-all button (shown only when the game runs
// with its debug tools, --debug-tools), an error toast and a decorative image that turns a full
// circle every 7 s while the window is on view. Locking the view switches off the root canvas
// group's interactable flag.
#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"
#include "platform/CanvasGroup.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Selectable.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "platform/TypeOf.h"
#include "ui/UI/Screens/Base/BaseWindowView.h"
#include "ui/UI/Windows/ShopWindow/ShopCategory/ShopCategoryView.h"
#include "ui/UI/Windows/ShopWindow/ShopTabController.h"

namespace UI::Windows::ShopWindow {

class ShopWindowView : public Screens::Base::BaseWindowView {
 public:
  using ESkinType = ShopCategory::ESkinType;
  static constexpr const char* RotateTweenId = "rotate_image_shop_preview";
  static constexpr float RotateSeconds = 7.f;
  static constexpr float ErrorSeconds = 2.f;

  platform::Ref<ShopCategory::ShopCategoryView> weaponCategoryView;
  platform::Ref<ShopCategory::ShopCategoryView> trailCategoryView;
  platform::Ref<ShopCategory::ShopCategoryView> handCategoryView;
  platform::Ref<ShopTabController> weaponTabController;
  platform::Ref<ShopTabController> trailTabController;
  platform::Ref<ShopTabController> handTabController;
  platform::Ref<platform::RectTransform> activeTabContainer;
  platform::Ref<platform::RectTransform> inactiveTabContainer;
  platform::Ref<platform::Button> randomSoftSkinBtn;
  platform::Ref<platform::Button> softByAdBtn;
  platform::Ref<platform::Button> exitBtn;
  platform::Ref<platform::Button> unlockAllButton;
  platform::Ref<platform::Text> adTimeoutText;
  platform::Ref<platform::RectTransform> rollingImage;
  glm::quat rollingImageStartRotation{1.f, 0.f, 0.f, 0.f};
  platform::Ref<platform::CanvasGroup> rootCanvasGroup;
  platform::Ref<platform::Text> errorText;
  platform::Ref<platform::Image> errorBG;
  /// The loading indicator and the advertisement caption on the ad button.
  platform::Ref<platform::GameObject> loadGO;
  platform::Ref<platform::GameObject> adTextGO;

  platform::Event<> OnRandomSoftSkinClicked;
  platform::Event<> OnSoftByAdClicked;
  platform::Event<> OnWeaponCategoryClicked;
  platform::Event<> OnTrailCategoryClicked;
  platform::Event<> OnHandCategoryClicked;
  platform::Event<> OnExitClicked;
  platform::Event<> OnUnlockAllClicked;

  /// The chosen tab under the active container and its page area alone on view.
  void ShowCategory(ESkinType category);
  void SetAdAvailable();
  void SetAdUnavailable(const std::string& text);
  void EnableLoadReward(bool on);
  /// The message on the toast; 2 s of real time later the view is unlocked and the toast goes.
  void ShowError(const std::string& message);
  void ActiveCategoryNotify(ESkinType category, bool on);
  void SetViewInteractable(bool isInteractable) override;
  bool IsViewInteractable() const;
  platform::Button* BackButton() override { return exitBtn.Get(); }

  ShopCategory::ShopCategoryView* CategoryView(ESkinType category) const;
  ShopTabController* Tab(ESkinType category) const;

  static void Describe(platform::ClassBuilder<ShopWindowView>& c);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::Sequence toast_;
  platform::Tween rotate_;
  std::vector<platform::ScopedSubscription> subscriptions_;
};

}  // namespace UI::Windows::ShopWindow
