// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/InGameShopWindow/InGameShopItem/InGameShopItemView.h"

#include <string>

#include "platform/Log.h"
#include "platform/Sprites.h"

namespace UI::Windows::InGameShopWindow::InGameShopItem {
namespace {

using ShopWindow::ShopCategory::ESkinType;

// Draws one offer and turns the clicks of its two buttons into events without arguments.
// UpdateData resets the cell for a new offer, SetBoughted then covers it and removes both buttons,
// and EnableLoadReward swaps label and waiting indicator independently of the other two. Widgets
// are reached through null-checked references, so one left unset is skipped.
void SetShown(const platform::Ref<platform::GameObject>& ref, bool shown) {
  if (auto* object = ref.Get()) object->SetActive(shown);
}

// The overload for component references switches the object that carries the component, not the
// component alone, so hiding a button takes its whole object away.
template <class T>
void SetShown(const platform::Ref<T>& ref, bool shown) {
  if (auto* component = ref.Get()) component->GetGameObject().SetActive(shown);
}

void SetIcon(const platform::Ref<platform::Image>& ref, const std::string& resourcePath) {
  auto* image = ref.Get();
  if (!image) return;
  // Assigned before the check, so a failed load replaces the previous offer's icon with none
  // instead of leaving a wrong one on show.
  image->sprite = platform::Sprites::LoadResource(resourcePath);
  if (!image->sprite) platform::Log::Warning("The in-game shop has no icon '{}'", resourcePath);
}

}  // namespace

void InGameShopItemView::Awake() {
  if (auto* button = getBtn.Get()) get_ = button->onClick.SubscribeScoped([this] { OnGetClicked.Invoke(); });
  if (auto* button = adBtn.Get()) ad_ = button->onClick.SubscribeScoped([this] { OnAdClicked.Invoke(); });
}

void InGameShopItemView::OnDestroy() {
  get_.Reset();
  ad_.Reset();
}

void InGameShopItemView::UpdateData(const InGameShopItemData& data) {
  // Cells are reused from show to show, so the overlay of an earlier purchase has to go first.
  SetShown(boughtedOverlay, false);
  switch (data.Type) {
    case ESkinType::Hands:
      // The hand icon is switched through its image, the other two through their masks. Each
      // listed category sets all three, because the cell still has the state of its previous
      // offer.
      SetShown(handImage, true);
      SetShown(weaponMask, false);
      SetShown(trailMask, false);
      if (!data.Name.empty()) SetIcon(handImage, "SkinsIcons/hands/" + data.Name + "_Active");
      break;
    case ESkinType::Trails:
      SetShown(weaponMask, false);
      SetShown(handImage, false);
      SetShown(trailMask, true);
      if (!data.Name.empty()) SetIcon(trailImage, "SkinsIcons/trails/" + data.Name + "_Active");
      break;
    case ESkinType::Weapons:
      SetShown(weaponMask, true);
      SetShown(trailMask, false);
      SetShown(handImage, false);
      if (!data.Name.empty()) SetIcon(weaponImage, "SkinsIcons/weapons/" + data.Name + "_Active");
      break;
    default:
      break;
  }
  // Both buttons are set on each update, since SetBoughted may have hidden them; one flag and its
  // negation keep them from showing together.
  SetShown(adBtn, data.AdItem);
  SetShown(getBtn, !data.AdItem);
  if (!data.AdItem)
    if (auto* text = priceText.Get()) text->text = std::to_string(data.Price);
}

void InGameShopItemView::SetBoughted() {
  SetShown(boughtedOverlay, true);
  SetShown(getBtn, false);
  SetShown(adBtn, false);
}

void InGameShopItemView::EnableLoadReward(bool on) {
  SetShown(loadGO, on);
  SetShown(adTextGO, !on);
}

void InGameShopItemView::Describe(platform::ClassBuilder<InGameShopItemView>& c) {
  c.Name("UI.Windows.InGameShopWindow.InGameShopItem.InGameShopItemView", "Game");
  c.Field("getBtn", &InGameShopItemView::getBtn);
  c.Field("adBtn", &InGameShopItemView::adBtn);
  c.Field("priceText", &InGameShopItemView::priceText);
  c.Field("weaponMask", &InGameShopItemView::weaponMask);
  c.Field("weaponImage", &InGameShopItemView::weaponImage);
  c.Field("handMask", &InGameShopItemView::handMask);
  c.Field("handImage", &InGameShopItemView::handImage);
  c.Field("trailMask", &InGameShopItemView::trailMask);
  c.Field("trailImage", &InGameShopItemView::trailImage);
  c.Field("boughtedOverlay", &InGameShopItemView::boughtedOverlay);
  c.Field("loadGO", &InGameShopItemView::loadGO);
  c.Field("adTextGO", &InGameShopItemView::adTextGO);
}

}  // namespace UI::Windows::InGameShopWindow::InGameShopItem
