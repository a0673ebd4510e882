// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ShopWindow/ShopTabController.h"

#include "platform/GameObject.h"
#include "platform/Sprites.h"

namespace UI::Windows::ShopWindow {
namespace {

// Switches a shop tab between its active and inactive look, shows or hides its badge, and turns
// button clicks into OnClick. A click does not change the look by itself: PerformClick only raises
// the event, and the look follows SetActive. The active flag is stored here, while the badge's
// state is read back from its game object. An empty sprite path clears the image.
void SetSprite(platform::Ref<platform::Image>& image, const std::string& path) {
  if (auto* i = image.Get()) i->sprite = path.empty() ? nullptr : platform::Sprites::Load(path);
}

}  // namespace

void ShopTabController::Awake() {
  if (auto* b = button.Get()) click_ = b->onClick.SubscribeScoped([this] { PerformClick(); });
}

void ShopTabController::OnDestroy() { click_.Reset(); }

void ShopTabController::SetActive(bool on) {
  active_ = on;
  SetSprite(tabImage, on ? activeTabSprite : inactiveTabSprite);
  SetSprite(icon, on ? activeIconSprite : inactiveIconSprite);
  // The current width is read back and kept: with the default heights, a tab 200 wide goes from
  // 200 x 130 to 200 x 160.
  if (auto* rect = tabRect.Get()) rect->SetSizeDelta({rect->SizeDelta().x, on ? activeHeight : inactiveHeight});
}

void ShopTabController::SetNotifyActive(bool on) {
  if (auto* badge = notify.Get()) badge->GetGameObject().SetActive(on);
}

bool ShopTabController::IsNotifyActive() const {
  auto* badge = notify.Get();
  // An unset badge reports false, even after SetNotifyActive(true).
  return badge && badge->GetGameObject().ActiveSelf();
}

void ShopTabController::Describe(platform::ClassBuilder<ShopTabController>& c) {
  c.Name("UI.Windows.ShopWindow.ShopTabController", "Game");
  c.Field("tabImage", &ShopTabController::tabImage);
  c.Field("icon", &ShopTabController::icon);
  c.Field("notify", &ShopTabController::notify);
  c.Field("activeTabSprite", &ShopTabController::activeTabSprite);
  c.Field("inactiveTabSprite", &ShopTabController::inactiveTabSprite);
  c.Field("activeIconSprite", &ShopTabController::activeIconSprite);
  c.Field("inactiveIconSprite", &ShopTabController::inactiveIconSprite);
  c.Field("activeHeight", &ShopTabController::activeHeight);
  c.Field("inactiveHeight", &ShopTabController::inactiveHeight);
  c.Field("tabRect", &ShopTabController::tabRect);
  c.Field("button", &ShopTabController::button);
}

}  // namespace UI::Windows::ShopWindow
