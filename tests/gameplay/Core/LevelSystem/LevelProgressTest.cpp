// SPDX-License-Identifier: MIT
// The level progress record through a project context with the save system, the common
// profile and the level progress installer, run again over the same save folder as a restart.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/SaveSystem/Installers/SaveSystemInstaller.h"
#include "foundation/QuillonCommon/UserProfile/BaseUserProfileModel.h"
#include "foundation/QuillonCommon/UserProfile/Installers/UserProfileInstaller.h"
#include "gameplay/Core/LevelSystem/Installer/LevelProgressInstaller.h"
#include "gameplay/Core/LevelSystem/Saves/ILevelProgressSaveable.h"
#include "platform/DiContainer.h"
#include "platform/ProjectContext.h"
#include "test_support/PrefsFixture.h"

using Core::LevelSystem::Config::LevelRewardData;
using Core::LevelSystem::Saves::ILevelProgressSaveable;

namespace {

// Each Start builds a project context with the save system, the common profile and the level
// progress installers, then runs it over the same save folder. A second Start in one test is a
// restart, so only what was saved carries over. Tests compare the resolved record, which is the
// state in memory, with File(), which is the state on disk, to show which calls write and which do
// not.
class LevelProgressTest : public test_support::PrefsEngineTest {
 protected:
  /// A fresh engine and project context over the same save folder.
  platform::DiContainer& Start() {
    if (project_) {
      // The old engine is destroyed before the new one is built; plain assignment would construct
      // the second while the first still lived. References resolved from an earlier Start must not
      // be used after this.
      engine_.reset();
      engine_ = std::make_unique<platform::Engine>();
    }
    project_ = &platform::ProjectContext::Create();
    project_->AddInstaller<QuillonCommon::SaveSystem::Installers::SaveSystemInstaller>();
    project_->AddInstaller<QuillonCommon::UserProfile::Installers::UserProfileInstaller>();
    project_->AddInstaller<Core::LevelSystem::Installer::LevelProgressInstaller>();
    project_->Run();
    return project_->Container();
  }
  nlohmann::json File() const {
    // The file is read again on each call, so the result is what is on disk at that moment. Text
    // that is not JSON throws and fails the test.
    return nlohmann::json::parse(
        test_support::ReadFile(QuillonCommon::SaveSystem::DataContainer::SaveLocation() / "LevelProgressData.sav"));
  }

  // Null until the first Start, which is how Start tells a first run from a restart.
  platform::ProjectContext* project_ = nullptr;
};

}  // namespace

TEST_F(LevelProgressTest, FreshInstallWritesTheDefaults) {
  auto& progress = Start().Resolve<ILevelProgressSaveable>();
  const auto file = File();
  EXPECT_EQ(file.at("current_level"), 0);
  EXPECT_EQ(file.at("current_level_id"), "");
  EXPECT_EQ(file.at("load_last_level"), false);
  EXPECT_EQ(file.at("last_level_completed"), false);
  // A missing reward is written as null and the member is kept, while Stage is left out of the
  // file entirely.
  EXPECT_TRUE(file.at("last_level_reward_data").is_null());
  EXPECT_FALSE(file.contains("Stage"));
  EXPECT_EQ(progress.Level(), 0);
  // The level shown to the player counts from one, so the stored 0 is shown as 1.
  EXPECT_EQ(progress.LevelForView(), 1);
  EXPECT_EQ(progress.TotalStagesCount(), 1);
  EXPECT_EQ(progress.RewardData(), nullptr);
}

TEST_F(LevelProgressTest, OperationsChangeTheRecordAndOnlyTheSavedMembersSurviveARestart) {
  auto& container = Start();
  auto& progress = container.Resolve<ILevelProgressSaveable>();
  progress.DecreaseLevel();
  EXPECT_EQ(progress.Level(), -1) << "no lower bound";
  // This sets the level outright, so the -1 from above has no effect on the later values.
  progress.SaveLevelNumber(4);
  progress.SaveLevelId("forest");
  progress.SaveLoadLastLevel(true);
  progress.SetStagesCount(3);
  progress.IncreaseStage();
  progress.ShowStagesBar(true);
  progress.SaveReviveData(true, false);
  EXPECT_EQ(progress.LevelForView(), 5);
  EXPECT_EQ(progress.Stage(), 1);
  EXPECT_TRUE(progress.ReviveAvailable());
  EXPECT_FALSE(progress.ReviveByAds());
  // Despite their names, the Save... calls change only the record in memory; the file follows when
  // the container is saved.
  EXPECT_EQ(File().at("current_level"), 0) << "no operation writes the file";
  container.Resolve<QuillonCommon::SaveSystem::DataContainer>().Save();

  auto& after = Start().Resolve<ILevelProgressSaveable>();
  EXPECT_EQ(after.Level(), 4);
  EXPECT_EQ(after.LevelId(), "forest");
  EXPECT_TRUE(after.LoadLastLevel());
  // The stage, stage count, stage bar and revive values were set before the save, yet they return
  // to their defaults (0, 1, false, false) because they are not part of the file.
  EXPECT_EQ(after.Stage(), 0);
  EXPECT_EQ(after.TotalStagesCount(), 1);
  EXPECT_FALSE(after.ShouldShowStagesBar());
  EXPECT_FALSE(after.ReviveAvailable());
}

TEST_F(LevelProgressTest, CompletedLevelWithARewardIsPaidOnceAtStart) {
  {
    // The inner block keeps the first run's references out of reach once the second Start has
    // replaced the engine.
    auto& container = Start();
    auto& progress = container.Resolve<ILevelProgressSaveable>();
    progress.SaveLevelNumber(2);
    progress.SetLevelCompleted(true);
    progress.SetLevelRewardData(LevelRewardData{.ItemId = "hand_robot", .Count = 3, .Multiplier = 2});
    container.Resolve<QuillonCommon::SaveSystem::DataContainer>().Save();
    ASSERT_EQ(File().at("last_level_reward_data").at("ItemId"), "hand_robot");
  }
  auto& container = Start();
  auto& progress = container.Resolve<ILevelProgressSaveable>();
  auto& profile = container.Resolve<QuillonCommon::UserProfile::BaseUserProfileModel>();
  // The payment happened while the context was starting. Three are paid, not six: Count is used as
  // it is, and the multiplier of 2 is only kept in the record.
  EXPECT_EQ(profile.GetCurrencyCount("hand_robot"), 3);
  EXPECT_EQ(progress.Level(), 3);
  EXPECT_FALSE(progress.LastLevelCompleted());
  // Paying clears the completed flag and raises the level from 2 to 3, but leaves the reward data
  // in place.
  ASSERT_NE(progress.RewardData(), nullptr);
  EXPECT_EQ(progress.RewardData()->Multiplier, 2);
  EXPECT_EQ(File().at("last_level_completed"), true) << "the checker does not save";
}

TEST_F(LevelProgressTest, CompletedLevelWithoutARewardChangesNothing) {
  {
    auto& container = Start();
    auto& progress = container.Resolve<ILevelProgressSaveable>();
    progress.SetLevelCompleted(true);
    container.Resolve<QuillonCommon::SaveSystem::DataContainer>().Save();
  }
  auto& progress = Start().Resolve<ILevelProgressSaveable>();
  // Without reward data the start does nothing: the flag stays set and the level is not raised.
  EXPECT_TRUE(progress.LastLevelCompleted());
  EXPECT_EQ(progress.Level(), 0);
}
