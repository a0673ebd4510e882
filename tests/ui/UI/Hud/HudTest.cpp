// SPDX-License-Identifier: MIT
// The head-up coin counter through the real game: the interface scene's services draw the
// coins when they start and after every tracked wallet change; the provider reports nothing
// until it knows which resource to follow.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Transform.h"
#include "test_support/TempDir.h"
#include "test_support/UiFixture.h"
#include "ui/UI/Hud/HudController.h"
#include "ui/UI/Providers/ResourceWidgetDataProvider.h"
#include "ui/UI/Widget/ResourceWidget/ResourceWidgetView.h"

using UI::Widget::ResourceWidget::ResourceWidgetView;

namespace {

class HudTest : public test_support::UiGameTest {
 protected:
  platform::Text& CoinLabel() {
    platform::GameObject* object = Find("Hud/CoinLabel");
    EXPECT_NE(object, nullptr);
    return *object->GetComponent<platform::Text>();
  }
};

}  // namespace

TEST_F(HudTest, TheCoinCounterShowsTheWalletAfterEveryTrackedChangeAsAWholeNumber) {
  // The run starts with 120 saved coins.
  test_support::WriteFile(dir_.Path() / "Saves/UserInventory.sav", R"({
  "$type": "QuillonCommon.UserProfile.UserInventory",
  "_inventoryItems": {
    "$type": "QuillonCommon.Common.Types.SerializableDictionary<string, double>",
    "coins": 120.0
  }
})");
  Boot();
  EXPECT_EQ(CoinLabel().text, "120");
  auto& profile = Project<UserProfile::ProfileModel>();

  // An untracked change shows at the next tracked one, rounded to a whole number.
  profile.AddItem("coins", 12.5);
  EXPECT_EQ(CoinLabel().text, "120");
  ASSERT_TRUE(profile.TryUpdateWallet("coins", 50, "none"));
  EXPECT_EQ(CoinLabel().text, "183") << "182.5 coins";

  ASSERT_FALSE(profile.TryUpdateWallet("coins", -1000, "none"));
  EXPECT_EQ(CoinLabel().text, "183") << "a refused change shows nothing new";
  ASSERT_TRUE(profile.TryUpdateWallet("coins", -83, "none"));
  Step(1);
  EXPECT_EQ(CoinLabel().text, "100");
}

TEST_F(HudTest, FlyingCoinsLandOnTheLabelWhichBouncesOnRequest) {
  Boot();
  auto& hud = Ui<UI::Hud::HudController>();
  platform::Text& label = CoinLabel();
  EXPECT_EQ(hud.MoneyBarPosition(), label.GetTransform().Position());

  hud.Bounce();
  bool grew = false;
  for (int i = 0; i < 30; ++i) {
    Step(1);
    grew = grew || label.GetTransform().LocalScale().x > 1.05f;
  }
  EXPECT_TRUE(grew);
  EXPECT_NEAR(label.GetTransform().LocalScale().x, 1.f, 1e-3f) << "and settles back";
}

TEST_F(HudTest, AProviderReportsWalletChangesOnlyForTheResourceItWasAskedFor) {
  Boot();
  auto& profile = Project<UserProfile::ProfileModel>();
  auto& provider = Project<UI::Providers::ResourceWidgetDataProvider>();
  std::vector<double> reported;
  auto subscription = provider.UpdateResource.SubscribeScoped([&](double count) { reported.push_back(count); });

  // Nothing asked for yet: there is no resource to report.
  ASSERT_TRUE(profile.TryUpdateWallet("coins", 5, "none"));
  EXPECT_TRUE(reported.empty());
  EXPECT_FALSE(provider.CurrentResource().has_value());

  const UI::Widget::ResourceWidgetData data = provider.GetWidgetData("Coins");
  ASSERT_NE(data.Icon, nullptr);
  EXPECT_FLOAT_EQ(data.Icon->GetRect().Size().x, 64.f) << "the icon is the lower-cased \"coins_icon\" of the atlas";
  EXPECT_DOUBLE_EQ(data.Count, 0.0) << "ids are exact: \"Coins\" is not \"coins\"";

  provider.GetWidgetData("coins");
  ASSERT_TRUE(profile.TryUpdateWallet("coins", 7, "none"));
  EXPECT_EQ(reported, std::vector<double>{profile.GetCurrencyCount("coins")});
}
