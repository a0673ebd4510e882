// SPDX-License-Identifier: MIT
// One cell of the skin shop: the skin's icon (a sprite found by the skin's name under
// "SkinsIcons/weapons/", "SkinsIcons/trails/" or "SkinsIcons/hands/", with "_Active" for an
// owned skin and "_Inactive" for a locked one), the active or inactive colours, and the select
// mark on the equipped skin. Weapons and hands draw into the weapon icon and its mask, trails
// into the trail icon and its mask. Every locked weapon whose name contains "Lightsaber" shares
// the one icon "SkinsIcons/weapons/Lightsaber_Inactive". A missing icon leaves the icon empty.
#pragma once

#include <string>

#include "foundation/UI/Windows/ShopWindow/ShopCategory/ESkinType.h"
#include "platform/BuiltInComponents.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/TypeOf.h"
#include "ui/UI/Windows/ShopWindow/ShopItem/ShopItemData.h"

namespace UI::Windows::ShopWindow::ShopItem {

class ShopItemView : public platform::Component {
 public:
  static constexpr const char* WEAPONS_ICONS_PATH = "SkinsIcons/weapons/";
  static constexpr const char* TRAILS_ICONS_PATH = "SkinsIcons/trails/";
  static constexpr const char* HANDS_ICONS_PATH = "SkinsIcons/hands/";

  platform::Ref<platform::Button> shopItemBtn;
  platform::Ref<platform::Image> backgroundImage;
  platform::Ref<platform::Image> foregroundImage;
  platform::Ref<platform::Image> selectImage;
  platform::Color backgroundActiveColor = platform::Color::White();
  platform::Color backgroundInActiveColor = platform::Color::White();
  platform::Color foregroundActiveColor = platform::Color::White();
  platform::Color foregroundInActiveColor = platform::Color::White();
  platform::Ref<platform::Image> weaponMaskImage;
  platform::Ref<platform::Image> weaponIconImage;
  platform::Ref<platform::Image> trailMaskImage;
  platform::Ref<platform::Image> trailIconImage;

  /// Raised by the cell's button.
  platform::Event<> OnClick;

  /// The cell's look for the skin.
  void UpdateData(const ShopItemData& data, ShopCategory::ESkinType category);
  /// The resource path of the icon the cell asked for last (whether or not it exists).
  const std::string& IconPath() const { return iconPath_; }

  /// The icon's resource path of a skin in a category.
  static std::string IconPathOf(const ShopItemData& data, ShopCategory::ESkinType category);

  static void Describe(platform::ClassBuilder<ShopItemView>& c);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::ScopedSubscription click_;
  std::string iconPath_;
};

}  // namespace UI::Windows::ShopWindow::ShopItem
