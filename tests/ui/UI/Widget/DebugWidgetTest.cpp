// SPDX-License-Identifier: MIT
// The debug level widget through the real game: one button per level of the list in play, a
// click that jumps to its level, and buttons that follow the list when it changes.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Game/Levels/LevelsDataController.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "foundation/Signals/LoadLevelSignal.h"
#include "platform/Graphic.h"
#include "platform/RectTransform.h"
#include "tests/ui/UI/MainScreen/MainScreenTestScene.h"
#include "ui/UI/Widget/DebugWindget/DebugWidgetView.h"

namespace ui_tests {
namespace {

using UI::Widget::DebugWindget::DebugWidgetView;

class DebugWidgetTest : public MainScreenTest {
 protected:
  DebugWidgetView& View() { return *Find("DebugWidget")->GetComponent<DebugWidgetView>(); }
};

std::vector<std::string> Labels(const DebugWidgetView& view) {
  std::vector<std::string> labels;
  for (const auto& b : view.debugButtons)
    if (b.IsValid()) labels.push_back(b->text->text);
  return labels;
}

TEST_F(DebugWidgetTest, DebugWidgetListsTheLevelsAndJumpsToTheChosenOne) {
  WriteLevelTable(12);
  Boot();
  DebugWidgetView& view = View();
  ASSERT_TRUE(view.IsActive()) << "the open button shows with the main screen";
  ASSERT_EQ(view.debugButtons.size(), 12u);
  std::vector<std::string> expected;
  for (int i = 1; i <= 12; ++i) expected.push_back("Level " + std::to_string(i));
  EXPECT_EQ(Labels(view), expected);

  std::vector<int> loads;
  auto sub = Project<platform::SignalBus>().SubscribeScoped<Signals::LoadLevelSignal>(
      [&](const Signals::LoadLevelSignal& s) { loads.push_back(s.LevelIndex); });
  ASSERT_TRUE(TapUi("DebugOpenButton"));
  ASSERT_NE(Find("DebugPanel"), nullptr);
  const glm::vec3 twelfth = view.debugButtons[11]->GetComponent<platform::RectTransform>()->WorldCenter();
  Tap({twelfth.x, twelfth.y});
  Step(2);
  EXPECT_EQ(loads, std::vector<int>{11});
  EXPECT_EQ(Profile().GlobalLevelIndex(), 11);
  // Level 11's reward (row 10) is due: the reward window comes first and its claim leads back.
  ASSERT_TRUE(WaitAndTapUi("LevelReward/ClaimButton", 300));
  ASSERT_TRUE(RunUntil([&] { return MainScreenOnTop() && MainScreen().IsWaitingForTouch(); }, 300));
  Step(30);
  EXPECT_EQ(Find("DebugPanel"), nullptr) << "the jump closes the panel (with the main screen's hide)";
  EXPECT_TRUE(view.IsActive()) << "the open button is back with the main screen";
  EXPECT_EQ(Find("MainScreen/LevelLabel")->GetComponent<platform::Text>()->text, "LEVEL 12");
}

TEST_F(DebugWidgetTest, DebugButtonsFollowTheLevelListWhenItChanges) {
  Boot();
  DebugWidgetView& view = View();
  auto& levels = Project<Game::Levels::LevelsDataController>();
  const std::size_t ordinary = levels.GetLevelEntityData().Entities().size();
  ASSERT_EQ(view.debugButtons.size(), ordinary);
  // The remote A/B switch picks the second list, whose rows are refilled to 7 for the test.
  auto& remote = Project<RemoteConfig::GameRemoteConfig>();
  remote.abTestLevelIndex = 1;
  auto& ab = levels.GetLevelEntityData();
  auto rows = ab.Entities();
  rows.push_back(rows.front());
  rows.push_back(rows.front());
  ab.SetEntities(rows);
  remote.UpdateFields(false);
  Step(2);
  EXPECT_EQ(view.debugButtons.size(), rows.size());
  EXPECT_EQ(Labels(view).back(), "Level " + std::to_string(rows.size()));
}

}  // namespace
}  // namespace ui_tests
