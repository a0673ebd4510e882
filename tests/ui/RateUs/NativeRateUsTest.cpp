// SPDX-License-Identifier: MIT
// The review prompt in the real game: its level rule against levels and remote frequencies, the
// store's two steps over the review stand-in (scripted by the SDK settings' "review" section),
// one flow at a time, and the main screen that stops asking after a flow that succeeded.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/RateUs/AndroidNativeRateUsService.h"
#include "foundation/RateUs/RateUsService.h"
#include "foundation/RemoteConfig/RateUsRemoteConfig.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Forget.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "tests/ui/UI/MainScreen/MainScreenTestScene.h"

namespace ui_tests {
namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class RateUsTest : public MainScreenTest {
 protected:
  /// Boots with the review stand-in scripted by `review` (the SDK settings' "review" section)
  /// and a level table of 30 rows, so that the level to play is the level counter.
  void BootWith(const std::string& review, int firstShow, int frequency) {
    WriteLevelTable(30);
    platform::Sdk::Configure(
        platform::SdkSettings::Parse(R"({"remoteConfig": {"answerAfterMs": 0}, "review": )" + review + "}", "test"));
    Boot();
    auto& remote = Project<RemoteConfig::RateUsRemoteConfig>();
    remote.rateUsFirstShow = firstShow;
    remote.rateUsFrequency = frequency;
    storeAsksBefore_ = 0;
    storeAsksBefore_ = StoreAsks();
  }
  RateUs::AndroidNativeRateUsService& Service() { return Project<RateUs::AndroidNativeRateUsService>(); }
  /// The prompt's answer at `level`, stepped until it has come.
  bool AskAt(int level) {
    Profile().ProgressData().SetLevelIndex(level);
    Profile().ProgressData().LastLevelRewardIndex = level - 1;  // a later start opens the main screen
    platform::Task<bool> answer = Service().TryShowNativeDialog();
    EXPECT_TRUE(RunUntil([&] { return answer.IsCompleted(); }, 300)) << "no answer at level " << level;
    return answer.IsCompleted() && answer.Result();
  }
  /// Review flows requested from the store since the boot.
  int StoreAsks() const {
    const std::string calls = ReadText(platform::Sdk::CallsFilePath());
    int n = 0;
    for (std::size_t at = calls.find("\"RequestReviewFlowAsync\""); at != std::string::npos;
         at = calls.find("\"RequestReviewFlowAsync\"", at + 1))
      ++n;
    return n - storeAsksBefore_;
  }
  int SavedLastShownLevel() const {
    const std::string text =
        ReadText(QuillonCommon::SaveSystem::DataContainer::SaveLocation() / "UserProgressData.sav");
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(R"("RateUsLastShownOnLevel"\s*:\s*(-?\d+))"))) return -100;
    return std::stoi(m[1]);
  }
  /// Hides the main screen and shows it again: its view is enabled once more.
  void ShowTheMainScreenAgain() {
    platform::Forget(Windows().HideWindow());
    ASSERT_TRUE(RunUntil([] { return Find("MainScreen") == nullptr; }, 120));
    platform::Forget(Windows().ShowWindow<UI::MainScreen::MainScreenWindowController>());
  }
  int LastShown() { return Profile().ProgressData().RateUsLastShownOnLevel; }

  int storeAsksBefore_ = 0;
};

struct Ask {
  int level;
  bool answer;
};
struct RuleCase {
  const char* name;
  int firstShow;
  int frequency;
  int lastShown;  // the record's level at the start
  std::vector<Ask> asks;
};

TEST_F(RateUsTest, TheLevelRuleAsksTheStoreOncePerQualifyingLevel) {
  BootWith(R"({"answerAfterMs": 0})", 3, 5);
  const RuleCase cases[] = {
      {"first show at 3, then every 5 levels",
       3,
       5,
       0,
       {{0, false},
        {1, false},
        {2, false},
        {3, true},
        {3, false},
        {4, false},
        {7, false},
        {8, true},
        {8, false},
        {13, true},
        {18, true}}},
      {"no first show below 0; repeats at Q, 2Q", 0, 4, 0, {{0, false}, {3, false}, {4, true}, {8, true}}},
      {"a first level raised above the saved one shows at once", 6, 5, 3, {{7, true}, {8, false}, {11, true}}},
      {"a frequency of 0 does not repeat", 3, 0, 0, {{3, true}, {4, false}, {8, false}, {13, false}}},
      {"a negative frequency does not repeat", 3, -2, 0, {{3, true}, {5, false}, {9, false}}},
      {"the list played through: the first show stays closed", 3, 5, 18, {{1, false}, {3, false}, {8, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& remote = Project<RemoteConfig::RateUsRemoteConfig>();
    remote.rateUsFirstShow = c.firstShow;
    remote.rateUsFrequency = c.frequency;
    Profile().ProgressData().RateUsLastShownOnLevel = c.lastShown;
    storeAsksBefore_ = 0;
    storeAsksBefore_ = StoreAsks();
    int yes = 0;
    for (const Ask& a : c.asks) {
      const int before = LastShown();
      EXPECT_EQ(AskAt(a.level), a.answer) << "level " << a.level;
      if (a.answer) {
        ++yes;
        EXPECT_EQ(LastShown(), a.level);
        EXPECT_EQ(SavedLastShownLevel(), a.level) << "saved at once";
      } else {
        EXPECT_EQ(LastShown(), before) << "level " << a.level;
      }
    }
    EXPECT_EQ(StoreAsks(), yes) << "one store request per yes";
  }
}

struct StoreCase {
  const char* name;
  const char* review;
  bool answer;
};

TEST_F(RateUsTest, StoreErrorsOnEitherStepAnswerFalseWithTheLevelAlreadySaved) {
  const StoreCase cases[] = {
      {"both steps succeed", R"({"answerAfterMs": 40})", true},
      {"the request fails", R"({"fail": true})", false},
      {"the launch fails", R"({"launchFail": true, "answerAfterMs": 40})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases[0]) Restart();
    BootWith(c.review, 3, 5);
    Profile().ProgressData().RateUsLastShownOnLevel = 0;  // as a new record (the last start wrote 3)
    EXPECT_EQ(AskAt(3), c.answer);
    EXPECT_EQ(SavedLastShownLevel(), 3);
    EXPECT_EQ(StoreAsks(), 1);
    EXPECT_FALSE(Service().IsFlowRunning());
  }
}

TEST_F(RateUsTest, ASecondFlowWhileOneRunsAnswersFalseAndLeavesTheLevelAlone) {
  BootWith(R"({"answerAfterMs": 300})", 3, 5);
  Profile().ProgressData().SetLevelIndex(3);
  platform::Task<bool> first = Service().TryShowNativeDialog();
  ASSERT_TRUE(Service().IsFlowRunning());
  Profile().ProgressData().SetLevelIndex(8);
  platform::Task<bool> second = Service().TryShowNativeDialog();
  platform::Task<bool> forced = Service().ForceRequestShow();
  ASSERT_TRUE(second.IsCompleted());
  ASSERT_TRUE(forced.IsCompleted());
  EXPECT_FALSE(second.Result());
  EXPECT_FALSE(forced.Result());
  EXPECT_EQ(LastShown(), 3) << "the second call ran no rule";
  ASSERT_TRUE(RunUntil([&] { return first.IsCompleted(); }, 300));
  EXPECT_TRUE(first.Result());
  EXPECT_EQ(StoreAsks(), 1);
  // Once the flow has ended, the next one runs.
  platform::Task<bool> again = Service().ForceRequestShow();
  ASSERT_TRUE(RunUntil([&] { return again.IsCompleted(); }, 300));
  EXPECT_TRUE(again.Result());
  EXPECT_EQ(LastShown(), 3) << "the forced flow leaves the saved level alone";
  EXPECT_EQ(StoreAsks(), 2);
}

TEST_F(RateUsTest, TheBaseServiceAnswersWithTheRuleAndShowsNothing) {
  BootWith(R"({"answerAfterMs": 0})", 3, 5);
  RateUs::RateUsService base(Project<RemoteConfig::RateUsRemoteConfig>(), Profile());
  platform::Task<bool> forced = base.ForceRequestShow();
  ASSERT_TRUE(forced.IsCompleted());
  EXPECT_TRUE(forced.Result());
  EXPECT_EQ(LastShown(), 0);
  Profile().ProgressData().SetLevelIndex(3);
  platform::Task<bool> ruled = base.TryShowNativeDialog();
  ASSERT_TRUE(ruled.IsCompleted());
  EXPECT_TRUE(ruled.Result());
  EXPECT_EQ(LastShown(), 3);
  EXPECT_EQ(StoreAsks(), 0);
}

// The main screen asks on each show of its view until a flow has succeeded, then never again.
TEST_F(RateUsTest, TheMainScreenStopsAskingOnceAFlowHasSucceeded) {
  BootWith(R"({"answerAfterMs": 0})", 3, 5);
  auto& progress = Profile().ProgressData();
  ASSERT_FALSE(progress.RateUsSuccess());
  progress.LastLevelRewardIndex = 2;  // the reward of level 3 handed out: the main screen shows
  progress.SetLevelIndex(3);
  ShowTheMainScreenAgain();
  ASSERT_TRUE(RunUntil([&] { return progress.RateUsSuccess(); }, 120));
  EXPECT_EQ(StoreAsks(), 1);
  progress.RateUsLastShownOnLevel = 0;  // the rule would say yes again
  ShowTheMainScreenAgain();
  Step(120);
  EXPECT_EQ(StoreAsks(), 1);
}

}  // namespace
}  // namespace ui_tests
