// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ShopWindow/ShopItem/ShopItemView.h"

#include "platform/GameObject.h"
#include "platform/Sprites.h"

namespace UI::Windows::ShopWindow::ShopItem {
namespace {

// Turns one skin's data into the look of its cell and relays the button's click. UpdateData picks
// the mask and icon image for the category, sets the select mark and colours, then loads the
// sprite at the path that IconPathOf builds from category, name and ownership. The image helpers
// skip an unset reference, so a template without one of the images still works. The click
// subscription lasts from Awake to OnDestroy.
void SetShown(platform::Ref<platform::Image>& image, bool shown) {
  if (auto* i = image.Get()) i->GetGameObject().SetActive(shown);
}

void SetColor(platform::Ref<platform::Image>& image, const platform::Color& color) {
  if (auto* i = image.Get()) i->color = color;
}

}  // namespace

void ShopItemView::Awake() {
  if (auto* button = shopItemBtn.Get()) click_ = button->onClick.SubscribeScoped([this] { OnClick.Invoke(); });
}

void ShopItemView::OnDestroy() { click_.Reset(); }

std::string ShopItemView::IconPathOf(const ShopItemData& data, ShopCategory::ESkinType category) {
  using ShopCategory::ESkinType;
  std::string path;
  switch (category) {
    case ESkinType::Weapons:
      path = WEAPONS_ICONS_PATH + data.ShopItemName;
      break;
    case ESkinType::Trails:
      path = TRAILS_ICONS_PATH + data.ShopItemName;
      break;
    case ESkinType::Hands:
      path = HANDS_ICONS_PATH + data.ShopItemName;
      break;
    default:
      break;
  }
  // An owned trail named "Fire" gives "SkinsIcons/trails/Fire_Active". A category outside the
  // three has left the path empty, so only the suffix comes back.
  if (data.Unlocked) return path + "_Active";
  // Reached only for locked skins, so an owned weapon of this kind keeps its own icon. The search
  // is case-sensitive and matches anywhere in the name.
  if (category == ESkinType::Weapons && data.ShopItemName.find("Lightsaber") != std::string::npos)
    path = std::string(WEAPONS_ICONS_PATH) + "Lightsaber";
  return path + "_Inactive";
}

void ShopItemView::UpdateData(const ShopItemData& data, ShopCategory::ESkinType category) {
  using ShopCategory::ESkinType;
  // The weapon icon is the default target: hands share it, and a category outside the three also
  // draws there while both masks stay as they were.
  platform::Ref<platform::Image>* target = &weaponIconImage;
  if (category == ESkinType::Weapons || category == ESkinType::Hands) {
    SetShown(weaponMaskImage, true);
    SetShown(trailMaskImage, false);
  } else if (category == ESkinType::Trails) {
    SetShown(weaponMaskImage, false);
    SetShown(trailMaskImage, true);
    target = &trailIconImage;
  }
  SetShown(selectImage, data.Equipped);
  SetColor(backgroundImage, data.Unlocked ? backgroundActiveColor : backgroundInActiveColor);
  SetColor(foregroundImage, data.Unlocked ? foregroundActiveColor : foregroundInActiveColor);
  iconPath_ = IconPathOf(data, category);
  if (auto* icon = target->Get()) icon->sprite = platform::Sprites::LoadResource(iconPath_);
}

void ShopItemView::Describe(platform::ClassBuilder<ShopItemView>& c) {
  c.Name("UI.Windows.ShopWindow.ShopItem.ShopItemView", "Game");
  c.Field("shopItemBtn", &ShopItemView::shopItemBtn);
  c.Field("backgroundImage", &ShopItemView::backgroundImage);
  c.Field("foregroundImage", &ShopItemView::foregroundImage);
  c.Field("selectImage", &ShopItemView::selectImage);
  c.Field("backgroundActiveColor", &ShopItemView::backgroundActiveColor);
  c.Field("backgroundInActiveColor", &ShopItemView::backgroundInActiveColor);
  c.Field("foregroundActiveColor", &ShopItemView::foregroundActiveColor);
  c.Field("foregroundInActiveColor", &ShopItemView::foregroundInActiveColor);
  c.Field("weaponMaskImage", &ShopItemView::weaponMaskImage);
  c.Field("weaponIconImage", &ShopItemView::weaponIconImage);
  c.Field("trailMaskImage", &ShopItemView::trailMaskImage);
  c.Field("trailIconImage", &ShopItemView::trailIconImage);
}

}  // namespace UI::Windows::ShopWindow::ShopItem
