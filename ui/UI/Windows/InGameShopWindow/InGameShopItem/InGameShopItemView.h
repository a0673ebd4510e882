// SPDX-License-Identifier: MIT
// One offer cell of the in-game shop window, made from its template: the skin's icon in the
// frame of its category, a get button with the coin price or an advertisement button with its
// waiting indicator, and the overlay of a bought offer.
#pragma once

#include "foundation/UI/Windows/InGameShopWindow/InGameShopItem/InGameShopItemData.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/TypeOf.h"

namespace UI::Windows::InGameShopWindow::InGameShopItem {

class InGameShopItemView : public platform::Component {
 public:
  platform::Ref<platform::Button> getBtn;
  platform::Ref<platform::Button> adBtn;
  platform::Ref<platform::Text> priceText;
  platform::Ref<platform::GameObject> weaponMask;
  platform::Ref<platform::Image> weaponImage;
  platform::Ref<platform::GameObject> handMask;
  platform::Ref<platform::Image> handImage;
  platform::Ref<platform::GameObject> trailMask;
  platform::Ref<platform::Image> trailImage;
  platform::Ref<platform::GameObject> boughtedOverlay;
  /// The waiting indicator on the advertisement button.
  platform::Ref<platform::GameObject> loadGO;
  /// The advertisement button's label, hidden while the indicator shows.
  platform::Ref<platform::GameObject> adTextGO;

  platform::Event<> OnGetClicked;
  platform::Event<> OnAdClicked;

  /// The offer's icon ("SkinsIcons/<category>/<Name>_Active") in its category's frame, then the
  /// advertisement button (an advertisement offer) or the get button with the price.
  void UpdateData(const InGameShopItemData& data);
  /// The bought overlay, no buttons.
  void SetBoughted();
  /// The waiting indicator instead of the advertisement button's label while on.
  void EnableLoadReward(bool on);

  static void Describe(platform::ClassBuilder<InGameShopItemView>& c);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::ScopedSubscription get_;
  platform::ScopedSubscription ad_;
};

}  // namespace UI::Windows::InGameShopWindow::InGameShopItem
