// SPDX-License-Identifier: MIT
// The level reward window through the real game: the main screen hands over to it when the
// reward of the level won is due, it shows that reward, and its claim pays it, records it in the
// same save and leads back to the main screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Skins/SkinPreviewController.h"
#include "platform/Forget.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/InputEvent.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/Tween.h"
#include "tests/ui/UI/MainScreen/MainScreenTestScene.h"
#include "ui/UI/Windows/LevelRewardWindow/LevelRewardWindowController.h"
#include "ui/UI/Windows/LevelRewardWindow/LevelRewardWindowModel.h"

namespace ui_tests {
namespace {

using UI::Windows::LevelRewardWindow::ERewardType;
using UI::Windows::LevelRewardWindow::LevelRewardWindowController;
using UI::Windows::LevelRewardWindow::LevelRewardWindowModel;
using UI::Windows::LevelRewardWindow::LevelRewardWindowView;
using ESkinType = UserProfile::UserProgressData::ESkinType;

constexpr const char* kClaim = "LevelReward/ClaimButton";

class LevelRewardTest : public MainScreenTest {
 protected:
  /// A table of `types.size()` rows with those reward kinds; row i pays 100 + i coins and names
  /// the skin `ids[i]` (when given).
  static void WriteRewards(const std::vector<std::string>& types, const std::vector<std::string>& ids = {}) {
    WriteLevelTable(static_cast<int>(types.size()), [&](int i, nlohmann::ordered_json& row) {
      const auto n = static_cast<std::size_t>(i);
      row["reward"]["itemType"] = types[n];
      row["reward"]["money"] = 100 + i;
      row["reward"]["itemId"] = n < ids.size() ? ids[n] : "";
    });
  }
  /// Sets the levels won, shows the main screen again and steps until the reward window is up.
  bool OpenWithLevelsWon(int g) {
    Profile().ProgressData().SetLevelIndex(g);
    platform::Forget(Windows().ShowWindow<UI::MainScreen::MainScreenWindowController>());
    return RunUntil([&] { return IsTappable(kClaim); }, 300);
  }
  /// Shows the main screen again with `g` levels won: true when it waits for a touch (no reward).
  bool MainScreenWaitsWithLevelsWon(int g) {
    Profile().ProgressData().SetLevelIndex(g);
    platform::Forget(Windows().ShowWindow<UI::MainScreen::MainScreenWindowController>());
    Step(120);
    return Find("LevelReward") == nullptr && MainScreenOnTop() && MainScreen().IsWaitingForTouch();
  }
  LevelRewardWindowView& View() { return *Find("LevelReward")->GetComponent<LevelRewardWindowView>(); }
  std::string Header() { return View().headerText->text; }
  bool Shown(const platform::Ref<platform::GameObject>& go) { return go.IsValid() && go->ActiveInHierarchy(); }
  /// Taps the claim and steps until the main screen waits for a touch.
  bool Claim() {
    return TapUi(kClaim) && RunUntil([&] { return MainScreenOnTop() && MainScreen().IsWaitingForTouch(); }, 300);
  }
};

// ---- Which row is due --------------------------------------------------------------------------

struct RowCase {
  int g;
  int rows;
  int row;  // -1: none of the table
};

TEST(LevelRewardRows, TheRowOfTheLevelWonWithinTheTableAndTheCycleOfSixPastIt) {
  const RowCase cases[] = {
      {0, 10, 0},
      {1, 10, 0},
      {3, 10, 2},
      {10, 10, 9},
      {11, 10, 4},  // 11 mod 6 = 5
      {12, 10, 0},
      {13, 10, 0},
      {14, 10, 1},
      {15, 10, 2},
      {16, 10, 3},
      {17, 10, 4},
      {18, 10, 0},
      // A table shorter than the cycle's five rows: the rows it lacks give no reward.
      {7, 3, 0},
      {8, 3, 1},
      {9, 3, 2},
      {10, 3, -1},
      {11, 3, -1},
      {12, 3, 0},
      {2, 1, -1},
      {7, 1, 0},  // one row
      // A counter far past the table gives the row of its place in the cycle.
      {600000005, 10, 4},
      {-4, 10, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LevelRewardWindowModel::RowFor(c.g, c.rows), c.row) << "g = " << c.g << ", rows = " << c.rows;
}

// ---- Shown and paid through the real window ----------------------------------------------------

struct ClaimCase {
  const char* name;
  int g;
  ERewardType type;
  const char* header;
  int coins;  // paid by the claim
  bool moneyLine;
  bool gift;
  bool skin;
};

TEST_F(LevelRewardTest, RowsInsideAndPastTheTableAreShownAndPaidOnce) {
  // Rows: 0 Money, 1 Weapon, 2 Gift without coins, 3 Money, 4 Trail, 5 Hand, 6 Gift with coins,
  // 7 Money, 8 None, 9 Money.
  WriteLevelTable(10, [](int i, nlohmann::ordered_json& row) {
    const char* types[] = {"Money", "Weapon", "Gift", "Money", "Trail", "Hand", "Gift", "Money", "None", "Money"};
    const char* ids[] = {"", "weapon_katana", "", "", "trail_ice", "hand_robot", "", "", "", ""};
    row["reward"]["itemType"] = types[i];
    row["reward"]["itemId"] = ids[i];
    row["reward"]["money"] = i == 2 ? 0 : 100 + i;
  });
  Boot();
  const ClaimCase cases[] = {
      {"row 0: coins", 1, ERewardType::Money, "REWARD!", 100, true, false, false},
      {"row 1: a weapon", 2, ERewardType::Weapon, "NEW WEAPON!", 0, false, false, true},
      {"row 2: a gift without coins", 3, ERewardType::Gift, "REWARD!", 0, false, true, false},
      {"row 4: a trail", 5, ERewardType::Trail, "NEW TRAIL!", 0, false, false, true},
      {"row 5: a hand", 6, ERewardType::Hand, "NEW HAND!", 0, false, false, true},
      {"row 6: a gift with coins", 7, ERewardType::Gift, "REWARD!", 106, true, true, false},
      {"past the end, 16 mod 6 = 4: row 3", 16, ERewardType::Money, "REWARD!", 103, true, false, false},
      {"past the end, 18 mod 6 = 0: row 0", 18, ERewardType::Money, "REWARD!", 100, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = Profile().CurrencyCount();
    ASSERT_TRUE(OpenWithLevelsWon(c.g));
    auto& controller = *Windows().Find<LevelRewardWindowController>();
    EXPECT_EQ(controller.Model().CurrentData().Type, c.type);
    EXPECT_EQ(Header(), c.header);
    EXPECT_EQ(View().headerText->color, c.skin ? View().skinTextcolor : View().rewardTextColor);
    EXPECT_EQ(Shown(View().moneyInfoGO), c.moneyLine);
    if (c.moneyLine) {
      EXPECT_EQ(View().moneyInfoText->text, "+" + std::to_string(c.coins));
    }
    EXPECT_EQ(Shown(View().giftGO), c.gift);
    EXPECT_EQ(Shown(View().moneyGO), !c.gift && !c.skin);
    EXPECT_EQ(Shown(View().skinPreviewImage), c.skin);
    EXPECT_TRUE(View().poofParticle->IsPlaying() || View().poofParticle->ParticleCount() > 0);
    EXPECT_TRUE(platform::Tween::IsTweening(LevelRewardWindowView::kRotateTweenId)) << "the image turns";

    const std::string skinId = controller.Model().CurrentData().SkinId;
    ASSERT_TRUE(Claim());
    EXPECT_EQ(Profile().CurrencyCount(), before + c.coins);
    EXPECT_EQ(Profile().ProgressData().LastLevelRewardIndex, c.g - 1);
    EXPECT_FALSE(platform::Tween::IsTweening(LevelRewardWindowView::kRotateTweenId)) << "stopped with the view";
    if (c.skin) {
      auto& progress = Profile().ProgressData();
      const ESkinType category = UserProfile::UserProgressData::GetSkinTypeBy(skinId);
      EXPECT_TRUE(progress.IsOwned(skinId)) << skinId;
      EXPECT_TRUE(progress.NeedNotify.At(category));
      const std::string& equipped = category == ESkinType::Weapons  ? progress.EquippedWeaponId()
                                    : category == ESkinType::Trails ? progress.EquippedTrailId()
                                                                    : progress.EquippedHandId();
      EXPECT_EQ(equipped, skinId);
    }
    // Claimed: the main screen does not offer it again at this count.
    EXPECT_TRUE(MainScreenWaitsWithLevelsWon(c.g));
  }
}

TEST_F(LevelRewardTest, RowsWithoutADueRewardOpenNoWindow) {
  WriteRewards({"Money", "Weapon", "Money", "None"});
  Boot();
  EXPECT_TRUE(MainScreenWaitsWithLevelsWon(0)) << "a new player";
  EXPECT_TRUE(MainScreenWaitsWithLevelsWon(4)) << "row 3: None";
  EXPECT_TRUE(MainScreenWaitsWithLevelsWon(8)) << "past the end, row 1: a skin is not offered again";
  EXPECT_TRUE(MainScreenWaitsWithLevelsWon(11)) << "past the end, row 4 is not in the table";
  // Past the end, within the short table: 9 mod 6 = 3, row 2 pays its coins.
  const int before = Profile().CurrencyCount();
  ASSERT_TRUE(OpenWithLevelsWon(9));
  EXPECT_EQ(View().moneyInfoText->text, "+102");
  ASSERT_TRUE(Claim());
  EXPECT_EQ(Profile().CurrencyCount(), before + 102);
}

TEST_F(LevelRewardTest, AWeaponRewardIsPreviewedOnTheStageWithBackgroundOne) {
  WriteRewards({"Money", "Weapon"}, {"", "weapon_katana"});
  Boot();
  ASSERT_TRUE(OpenWithLevelsWon(2));
  auto* stage = UiContext().Container().TryResolve<Game::Skins::SkinPreviewController>();
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(stage->root.IsValid());
  EXPECT_TRUE(stage->root->ActiveSelf());
  ASSERT_GT(stage->goBackgrounds.size(), 1u);
  EXPECT_TRUE(stage->goBackgrounds[1]->ActiveSelf());
  const auto* picture = View().skinPreviewImage->GetComponent<platform::RawImage>();
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(picture->texture, nullptr);
  EXPECT_EQ(picture->texture, stage->PreviewTexture()) << "the window shows the stage's picture";
  ASSERT_TRUE(Claim());
  EXPECT_FALSE(stage->root->ActiveSelf()) << "the stage hides with the window";
}

TEST_F(LevelRewardTest, TwoTapsOnTheClaimPayOnce) {
  WriteRewards({"Money", "Money"});
  Boot();
  const int before = Profile().CurrencyCount();
  ASSERT_TRUE(OpenWithLevelsWon(2));
  const glm::vec3 centre = Find(kClaim)->GetComponent<platform::RectTransform>()->WorldCenter();
  const glm::vec2 at{centre.x, centre.y};
  touches_->PushFrame({{platform::InputEventKind::FingerDown, 0, at}, {platform::InputEventKind::FingerDown, 1, at}});
  touches_->PushFrame({{platform::InputEventKind::FingerUp, 0, at}, {platform::InputEventKind::FingerUp, 1, at}});
  ASSERT_TRUE(RunUntil([&] { return MainScreenOnTop() && MainScreen().IsWaitingForTouch(); }, 300));
  EXPECT_EQ(Profile().CurrencyCount(), before + 101);
}

// A stop of the game right after the claim leaves on disk what the claim's own save wrote: the
// coins and the claim together, so the next start neither offers nor pays the reward again.
TEST_F(LevelRewardTest, TheClaimIsSavedWithTheCoinsSoAStopAfterItCannotPayTwice) {
  WriteRewards({"Money", "Money"});
  Boot();
  const int before = Profile().CurrencyCount();
  ASSERT_TRUE(OpenWithLevelsWon(2));
  ASSERT_TRUE(TapUi(kClaim));
  // What a stop at this moment leaves: the save files as they are now.
  namespace fs = std::filesystem;
  const fs::path saves = QuillonCommon::SaveSystem::DataContainer::SaveLocation();
  const fs::path snapshot = saves.parent_path() / "SavesAtTheClaim";
  fs::remove_all(snapshot);
  fs::copy(saves, snapshot, fs::copy_options::recursive);
  Restart();
  fs::remove_all(saves);
  fs::copy(snapshot, saves, fs::copy_options::recursive);
  Boot();  // the main screen, not the reward window, is on top
  EXPECT_EQ(Profile().GlobalLevelIndex(), 2);
  EXPECT_EQ(Profile().ProgressData().LastLevelRewardIndex, 1);
  EXPECT_EQ(Profile().CurrencyCount(), before + 101);
  EXPECT_TRUE(MainScreen().IsWaitingForTouch());
}

}  // namespace
}  // namespace ui_tests
