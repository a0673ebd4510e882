// SPDX-License-Identifier: MIT
// One tab of the skin shop: its active or inactive look (tab and icon sprites, and its height)
// and the badge that points out a skin gained outside the shop. Its button raises OnClick.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Selectable.h"
#include "platform/TypeOf.h"

namespace UI::Windows::ShopWindow {

class ShopTabController : public platform::Component {
 public:
  platform::Ref<platform::Image> tabImage;
  platform::Ref<platform::Image> icon;
  /// The badge.
  platform::Ref<platform::Image> notify;
  /// Sprite asset paths.
  std::string activeTabSprite;
  std::string inactiveTabSprite;
  std::string activeIconSprite;
  std::string inactiveIconSprite;
  float activeHeight = 160.f;
  float inactiveHeight = 130.f;
  platform::Ref<platform::RectTransform> tabRect;
  platform::Ref<platform::Button> button;

  platform::Event<> OnClick;

  /// The active or inactive sprites and height (the width stays).
  void SetActive(bool on);
  bool IsActiveTab() const { return active_; }
  void SetNotifyActive(bool on);
  bool IsNotifyActive() const;
  void PerformClick() { OnClick.Invoke(); }

  static void Describe(platform::ClassBuilder<ShopTabController>& c);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::ScopedSubscription click_;
  bool active_ = false;
};

}  // namespace UI::Windows::ShopWindow
