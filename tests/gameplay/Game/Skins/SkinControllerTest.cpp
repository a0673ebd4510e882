// SPDX-License-Identifier: MIT
// The skin controller in the project context that the game's start-up composes (a copy of the
// assets folder, with skin templates written into it), saving to a temporary data folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Skins/SkinController.h"
#include "platform/Application.h"
#include "platform/DiContainer.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/FailingRecord.h"
#include "test_support/GameAssetsFixture.h"

namespace {

using Game::Skins::SkinController;
using UserProfile::UserProgressData;

// Starts the game afresh for a test, changes skins through the progress record and watches the
// outcome in the controller's events, the log and the save file. project_ and progress_ are
// borrowed pointers into what start-up built, so progress_ must not be used once the project is
// disposed.
class SkinControllerTest : public test_support::GameAssetsTest {
 protected:
  void SetUp() override {
    GameAssetsTest::SetUp();
    // Written before start-up, so that a controller made by it already finds the templates.
    // "Game/Weapons/Bat" becomes assets/Resources/Game/Weapons/Bat.prefab.json, while
    // GetCurrentWeapon gives the path without the suffix.
    for (const char* path : {"Game/Weapons/Bat", "Game/Weapons/Axe", "Game/Hands/Default", "Game/Trails/White"})
      test_support::WriteFile(dir_ / "assets/Resources" / (std::string(path) + ".prefab.json"),
                              R"({"objects": [{"name": "Skin"}]})");
    project_ = &Core::Startup::StartGame(false);
    progress_ = &project_->Container().Resolve<UserProfile::ProfileModel>().ProgressData();
  }

  // Resolved at the call and not in SetUp, which lets the first test change a skin before it has
  // asked for the controller.
  SkinController& Skins() { return project_->Container().Resolve<SkinController>(); }
  std::string SavedProgress() const { return test_support::ReadFile(dir_ / "Saves/UserProgressData.sav"); }
  // Must match the save file's text exactly, the space after the colon included:
  // Saved("equippedHandId", "hand_robot") gives "equippedHandId": "hand_robot".
  static std::string Saved(const char* field, const std::string& id) {
    return "\"" + std::string(field) + "\": \"" + id + "\"";
  }

  /// Counts the controller's three events.
  struct Counts {
    int hand = 0, weapon = 0, trail = 0;
    std::vector<platform::ScopedSubscription> subscriptions;
    explicit Counts(SkinController& skins) {
      // The handlers hold this, so a Counts must stay where it was built; in a copy they would
      // still count into the first object.
      subscriptions.push_back(skins.HandIdChanged.SubscribeScoped([this] { ++hand; }));
      subscriptions.push_back(skins.WeaponIdChanged.SubscribeScoped([this] { ++weapon; }));
      subscriptions.push_back(skins.TrailIdChanged.SubscribeScoped([this] { ++trail; }));
    }
  };

  platform::ScopedLogCapture log_{true};
  platform::ProjectContext* project_ = nullptr;
  UserProgressData* progress_ = nullptr;
};

// The file looks the same after one save pass or two, so passes are counted by the failures that a
// deliberately failing record adds.
TEST_F(SkinControllerTest, EachEquipChangeRaisesItsEventOnceAndSavesTheRecordsOnce) {
  // Made with the project context: a change saves before anything asked for the controller.
  progress_->SetEquippedHandId("hand_robot");
  EXPECT_NE(SavedProgress().find(Saved("equippedHandId", "hand_robot")), std::string::npos);

  auto failing = std::make_shared<SaveTests::FailingRecord>();
  project_->Container().Resolve<QuillonCommon::SaveSystem::DataContainer>().RegisterSaveable(failing);
  failing->failing = true;  // so that every save pass reports one failure
  // Built after the first equip, so the change to "hand_robot" is not in the counts.
  Counts counts(Skins());
  const struct {
    const char* field;
    std::function<void(const std::string&)> equip;
    const char* id;
    // Names the counter this row should move. With that one at 1 and the sum of the three at 1,
    // the other two must be 0.
    int Counts::*event;
    const char* occasion;
  } cases[] = {
      {"equippedWeaponId", [this](const std::string& id) { progress_->SetEquippedWeaponId(id); }, "weapon_katana",
       &Counts::weapon, "the weapon skin's change"},
      {"equippedTrailId", [this](const std::string& id) { progress_->SetEquippedTrailId(id); }, "trail_ice",
       &Counts::trail, "the trail skin's change"},
      {"equippedHandId", [this](const std::string& id) { progress_->SetEquippedHandId(id); }, "hand_zombie",
       &Counts::hand, "the hand skin's change"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    counts.hand = counts.weapon = counts.trail = 0;
    // The list of failures grows from row to row, so a row measures from its own starting size.
    const std::size_t failures = platform::Application::Failures().size();
    ASSERT_NO_THROW(c.equip(c.id));
    EXPECT_EQ(counts.*c.event, 1);
    EXPECT_EQ(counts.hand + counts.weapon + counts.trail, 1) << "only its own category's event";
    EXPECT_EQ(platform::Application::Failures().size(), failures + 1) << "one save pass";
    // The log is not cleared between rows, but the occasions differ, so a row cannot pass on an
    // earlier row's message.
    EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, std::string("Saving the records after ") + c.occasion));
    EXPECT_NE(SavedProgress().find(Saved(c.field, c.id)), std::string::npos) << "the other records are written";

    c.equip(c.id);  // the same id again is no change
    EXPECT_EQ(counts.hand + counts.weapon + counts.trail, 1);
    EXPECT_EQ(platform::Application::Failures().size(), failures + 1);
  }
}

TEST_F(SkinControllerTest, ASkinTriedOnIsTheEquippedSkinUntilItIsTakenOff) {
  Counts counts(Skins());
  ASSERT_EQ(progress_->EquippedWeaponId(), "weapon_bat");
  EXPECT_EQ(Skins().GetCurrentWeapon(), "Game/Weapons/Bat");

  // The id to go back to, "weapon_bat", has to be read before the next line equips the axe; read
  // afterwards, it would be "weapon_axe" and the revert would change nothing.
  progress_->TemporarySkinData = {UserProgressData::ESkinType::Weapons, true, progress_->EquippedWeaponId()};
  progress_->SetEquippedWeaponId("weapon_axe");
  EXPECT_EQ(counts.weapon, 1);
  EXPECT_EQ(Skins().GetCurrentWeapon(), "Game/Weapons/Axe");
  EXPECT_NE(SavedProgress().find(Saved("equippedWeaponId", "weapon_axe")), std::string::npos);

  // Taking the skin off goes the same way as an equip: a second event, and the old id back in the
  // file.
  progress_->RevertTemporarySkinData();
  EXPECT_EQ(counts.weapon, 2);
  EXPECT_EQ(Skins().GetCurrentWeapon(), "Game/Weapons/Bat");
  EXPECT_NE(SavedProgress().find(Saved("equippedWeaponId", "weapon_bat")), std::string::npos);
}

TEST_F(SkinControllerTest, PremiumTrailFollowsTheEquippedTrailAndNotALookUpById) {
  SkinController& skins = Skins();
  // The steps share one controller and build on each other, so their order matters. The two
  // look-ups cover both directions: a plain trail while the answer is true, and a premium one
  // while it is false.
  const struct {
    const char* step;
    std::function<void()> run;
    bool premium;
  } steps[] = {
      {"a new player's trail", [&] { skins.GetCurrentTrail(); }, false},
      {"a premium trail equipped, not yet loaded", [&] { progress_->SetEquippedTrailId("trail_fire"); }, false},
      {"the equipped trail loaded", [&] { skins.GetCurrentTrail(); }, true},
      {"a plain trail looked up", [&] { EXPECT_EQ(skins.GetTrailById("trail_white"), "Game/Trails/White"); }, true},
      {"the plain trail equipped and loaded",
       [&] {
         // Equipping alone would leave the answer at true, as the second step shows for
         // "trail_fire"; it is GetCurrentTrail that brings it up to date.
         progress_->SetEquippedTrailId("trail_white");
         EXPECT_EQ(skins.GetCurrentTrail(), "Game/Trails/White");
       },
       false},
      {"a premium trail looked up", [&] { skins.GetTrailById("trail_rainbow"); }, false},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.run();
    EXPECT_EQ(skins.IsPremiumTrail(), s.premium);
  }
}

TEST_F(SkinControllerTest, InitializingAgainKeepsOneSubscriptionAndDisposeEndsIt) {
  SkinController& skins = Skins();
  Counts counts(skins);
  // The controller already listens, so if these calls added subscriptions, one equip would count 3
  // instead of 1.
  skins.Initialize();
  skins.Initialize();
  progress_->SetEquippedWeaponId("weapon_katana");
  EXPECT_EQ(counts.weapon, 1);

  skins.Dispose();
  // Read after Dispose, so that a difference later can come only from the equip that follows.
  const std::string saved = SavedProgress();
  progress_->SetEquippedWeaponId("weapon_axe");
  EXPECT_EQ(counts.weapon, 1);
  EXPECT_EQ(SavedProgress(), saved) << "nothing saved";

  skins.Initialize();
  // The record did take "weapon_axe" while nobody listened, so this is a real change. The handlers
  // in counts outlived Dispose and see it without subscribing again.
  progress_->SetEquippedWeaponId("weapon_bat");
  EXPECT_EQ(counts.weapon, 2);
}

// A controller outside the project context (a level's own) may end before or after the
// progress record; neither order reaches freed memory (the sanitizers watch).
TEST_F(SkinControllerTest, EitherTheRecordOrAControllerMayEndFirst) {
  Counts counts(Skins());
  {
    auto levelOwn = project_->Container().Instantiate<SkinController>();
    // Declared after the controller it listens to, and so destroyed before it at the end of the
    // block.
    Counts levelCounts(*levelOwn);
    progress_->SetEquippedHandId("hand_robot");
    EXPECT_EQ(levelCounts.hand, 1);
  }
  progress_->SetEquippedHandId("hand_default");
  // One from the equip while both controllers lived and one from after the level's own had ended,
  // which shows that its end left the other's subscription alone.
  EXPECT_EQ(counts.hand, 2);

  auto outliving = project_->Container().Instantiate<SkinController>();
  project_->Dispose();  // the profile and its records go
  // Disposed and then destroyed when the record it listened to is already gone, the reverse of the
  // order in the block above.
  outliving->Dispose();
  outliving.reset();
}

}  // namespace
