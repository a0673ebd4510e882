// SPDX-License-Identifier: MIT
// The no-ads window through the real interface: a modal over the main screen that a tap
// anywhere on it closes.
#include <gtest/gtest.h>

#include "foundation/UserProfile/ProfileModel.h"
#include "platform/GameObject.h"
#include "platform/Task.h"
#include "test_support/UiFixture.h"
#include "ui/UI/Windows/NoAdsWindow/NoAdsWindowController.h"

using UI::Windows::NoAdsWindow::NoAdsWindowController;

namespace {

class NoAdsWindowTest : public test_support::UiGameTest {};

}  // namespace

TEST_F(NoAdsWindowTest, ATapAnywhereOnItClosesTheModalAndLeavesTheScreenBelow) {
  Boot();
  const auto normalBefore = Windows().OpenedWindows();
  platform::Task<void> shown = Windows().ShowModalWindow<NoAdsWindowController>();
  Step(2);
  ASSERT_EQ(Windows().OpenedModalWindows().size(), 1u);
  platform::GameObject* view = Find("NoAds");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->ActiveInHierarchy());

  TapUi("NoAds/Title");  // a label on the panel: the tap goes to the view
  ASSERT_TRUE(RunUntil([&] { return Windows().OpenedModalWindows().empty(); }, 30));
  Step(2);
  EXPECT_FALSE(view->ActiveSelf());
  EXPECT_EQ(Windows().OpenedWindows(), normalBefore) << "the screen below stays as it was";
}
