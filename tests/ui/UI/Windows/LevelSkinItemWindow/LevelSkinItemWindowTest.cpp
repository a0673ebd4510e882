// SPDX-License-Identifier: MIT
// The level skin pick-up and the level skin item window in the real game, on the level whose
// route holds a pick-up (Level_2): the draw, the take by a weapon contact, the route going on
// half a second later, the trial kept for an advertisement or given back after the won level,
// two trials in one play, and a restart after a crash (no clean quit) with a trial still worn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Gameplay/EAudioType.h"
#include "gameplay/Game/LevelItem/LevelSkinItem.h"
#include "gameplay/Game/Weapon/WeaponController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/Transform.h"
#include "services/analytics/Analytics/GameAnalytics.h"
#include "test_support/UiFixture.h"
#include "ui/UI/Windows/LevelSkinItemWindow/LevelSkinItemWindowController.h"
#include "ui/UI/Windows/SkinProgressWindow/SkinProgressWindowController.h"

namespace {

using Game::LevelItem::LevelSkinItem;
using UI::Windows::LevelSkinItemWindow::LevelSkinItemWindowController;
using UI::Windows::SkinProgressWindow::SkinProgressWindowController;
using ESkinType = UI::Windows::ShopWindow::ShopCategory::ESkinType;

constexpr int kLevelWithPickUp = 1;  // Level_2

class LevelSkinItemTest : public test_support::UiGameTest {
 protected:
  void SetUp() override {
    UiGameTest::SetUp();
    Boot();
    if (HasFatalFailure()) return;
    SetLevelIndexAndRestart(kLevelWithPickUp);
  }
  UserProfile::UserProgressData& Progress() { return Profile().ProgressData(); }
  std::string SavedProgress() { return test_support::ReadFile(dir_ / "Saves" / "UserProgressData.sav"); }
  void ScriptAds(const std::string& ads) {
    platform::Sdk::ConfigureAds(platform::SdkSettings::Parse(R"({"ads": )" + ads + "}", "test").ads);
  }
  static LevelSkinItem* PickUp() {
    for (platform::Scene* scene : platform::Engine::Current().Scenes())
      for (platform::GameObject* object : scene->AllObjects())
        if (auto* item = object->GetComponent<LevelSkinItem>()) return item;
    return nullptr;
  }
  /// The player's own weapon (the pick-up's shown weapon is switched off).
  static Game::Weapon::WeaponController* PlayerWeapon() {
    for (platform::Scene* scene : platform::Engine::Current().Scenes())
      for (platform::GameObject* object : scene->AllObjects())
        if (auto* weapon = object->GetComponent<Game::Weapon::WeaponController>();
            weapon && weapon->IsActiveAndEnabled())
          return weapon;
    return nullptr;
  }
  void StartPlay() {
    Step(60);
    Tap({540.f, 1100.f});
    ASSERT_TRUE(RunUntil([] { return IsTappable("GameScreen/SettingsButton"); }, 600)) << "no game screen";
    ASSERT_TRUE(RunUntil([] { return PickUp() && !PickUp()->CurrentSkinId().empty(); }, 60)) << "nothing drawn";
  }
  /// Steps until the run has entered the pick-up's point; then, while the finger swipes and
  /// the hand swings the weapon, puts the pick-up where the weapon's blade is, so that the
  /// weapon's own collision takes it.
  void TakePickUp() {
    LevelSkinItem* item = PickUp();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(RunUntil([&] { return item->IsInitialized(); }, 1200)) << "the run never reached the pick-up";
    Swipe({300.f, 900.f}, {800.f, 950.f}, 30);
    Step(4);
    auto* weapon = PlayerWeapon();
    ASSERT_NE(weapon, nullptr) << "no weapon in the hand";
    platform::Transform& w = weapon->GetTransform();
    item->GetTransform().SetPosition(w.Position() + w.Forward() * 0.8f);
    ASSERT_TRUE(RunUntil([&] { return !item->IsActive(); }, 60)) << "the weapon's contact did not take it";
  }
  /// Starts the play and takes the pick-up; the id of the skin it drew.
  std::string PlayAndTakePickUp() {
    StartPlay();
    if (HasFatalFailure()) return "";
    const std::string drawn = PickUp()->CurrentSkinId();
    TakePickUp();
    return drawn;
  }
  /// Steps until the success window's claim can be tapped, taps it, and steps until the window
  /// after it is on top.
  template <class W>
  void WinAndClaim() {
    ASSERT_TRUE(WaitAndTapUi("ResultSuccess/ClaimButton", 3000)) << "the level was not won";
    ASSERT_TRUE(RunUntil([&] { return IsTop<W>(); }, 300));
    Step(30);
  }
  template <class W>
  bool IsTop() {
    const auto& stack = Windows().OpenedWindows();
    return !stack.empty() && dynamic_cast<W*>(stack.back()) != nullptr;
  }
  /// The process dies here: the saves stay as they are on disk, whatever a clean quit would
  /// still write; then the game starts again on the same data folder.
  void CrashAndRestart() {
    const auto saves = dir_ / "Saves";
    const auto kept = dir_.Path() / "crash-copy";
    std::filesystem::remove_all(kept);
    std::filesystem::copy(saves, kept, std::filesystem::copy_options::recursive);
    Restart();
    std::filesystem::remove_all(saves);
    std::filesystem::copy(kept, saves, std::filesystem::copy_options::recursive);
    Boot();
  }
  bool HasEntry(const std::string& id) {
    auto* progress = Progress().ProgressOf(UserProfile::UserProgressData::GetSkinTypeBy(id));
    return progress && progress->ContainsKey(id);
  }
};

TEST_F(LevelSkinItemTest, APickUpDrawsASkinWithoutEntryAndATouchPutsItOnForATrial) {
  LevelSkinItem* item = PickUp();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->CurrentSkinId(), "") << "drawn at the start of the play";
  StartPlay();
  ASSERT_FALSE(HasFatalFailure());
  const std::string drawn = item->CurrentSkinId();
  EXPECT_TRUE(drawn == "weapon_katana" || drawn == "weapon_axe") << drawn;  // the two without any entry
  EXPECT_NE(item->SkinInstance(), nullptr);

  int done = 0;
  auto counted = item->OnTriggered().SubscribeScoped([&](auto&) { ++done; });
  TakePickUp();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Progress().EquippedWeaponId(), drawn);
  EXPECT_FALSE(HasEntry(drawn)) << "a trial is not ownership";
  EXPECT_TRUE(Progress().TemporarySkinData.Overriden);
  EXPECT_EQ(Progress().TemporarySkinData.LastId, "weapon_bat");
  EXPECT_EQ(Find("SkinPickUp_1/Root"), nullptr) << "hidden once taken";
  const std::string saved = SavedProgress();
  EXPECT_NE(saved.find("\"equippedWeaponId\": \"" + drawn + "\""), std::string::npos);
  EXPECT_NE(saved.find("\"LastId\": \"weapon_bat\""), std::string::npos) << "the trial is saved with the equip";

  Step(20);
  EXPECT_EQ(done, 0) << "done half a second of game time after the take";
  EXPECT_TRUE(RunUntil([&] { return done == 1; }, 60));
  item->Hit({}, 10.f, Game::Weapon::EHitType::Weapon, {});
  Step(40);
  EXPECT_EQ(done, 1) << "a second touch does nothing";
}

TEST_F(LevelSkinItemTest, KeptForAnAdvertisementTheSkinIsOwnedAndSavedAtOnceThenTheSkinProgressWindowFollows) {
  const std::string drawn = PlayAndTakePickUp();
  ASSERT_FALSE(HasFatalFailure());
  WinAndClaim<LevelSkinItemWindowController>();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_NE(Find("LevelSkinItem/Header"), nullptr);

  ScriptAds(R"({"rewarded": "shown"})");
  Progress().NeedNotify.Set(ESkinType::Weapons, false);
  ASSERT_TRUE(TapUi("LevelSkinItem/AdsButton"));
  ASSERT_TRUE(RunUntil([&] { return HasEntry(drawn); }, 120));
  EXPECT_TRUE(Progress().IsOwned(drawn));
  EXPECT_EQ(Progress().EquippedWeaponId(), drawn);
  EXPECT_TRUE(Progress().NeedNotify.At(ESkinType::Weapons));
  EXPECT_FALSE(Progress().HasTemporarySkin());
  const std::string saved = SavedProgress();
  EXPECT_NE(saved.find("\"" + drawn + "\": 1.0"), std::string::npos) << "the reward is on disk at once";
  EXPECT_NE(saved.find("\"Overriden\": false"), std::string::npos);
  int itemGets = 0;
  for (const auto& e : Project<Analytics::GameAnalytics>().SentEvents())
    if (e.eventName == "game_get_item" && e.parameters.at("placement") == "level_pick_up_item" &&
        e.parameters.at("item_id") == drawn)
      ++itemGets;
  EXPECT_EQ(itemGets, 1);

  ASSERT_TRUE(WaitAndTapUi("LevelSkinItem/ContinueButton", 120));
  EXPECT_TRUE(RunUntil([&] { return IsTop<SkinProgressWindowController>(); }, 300));
}

TEST_F(LevelSkinItemTest, SkippedThePreviousSkinGoesBackOnAndThePickedOneStaysWithoutEntry) {
  const std::string drawn = PlayAndTakePickUp();
  ASSERT_FALSE(HasFatalFailure());
  WinAndClaim<LevelSkinItemWindowController>();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(WaitAndTapUi("LevelSkinItem/SkipButton", 300));
  EXPECT_TRUE(RunUntil([&] { return IsTop<SkinProgressWindowController>(); }, 300));
  EXPECT_EQ(Progress().EquippedWeaponId(), "weapon_bat");
  EXPECT_FALSE(HasEntry(drawn));
  EXPECT_FALSE(Progress().HasTemporarySkin());
  EXPECT_NE(SavedProgress().find("\"equippedWeaponId\": \"weapon_bat\""), std::string::npos);
}

// A second trial in another category has a slot of its own: each is offered in turn, and
// neither is left on unowned.
TEST_F(LevelSkinItemTest, TwoTrialsAreOfferedInTurnAndASkippedOneNeverStaysOn) {
  const std::string drawn = PlayAndTakePickUp();
  ASSERT_FALSE(HasFatalFailure());
  Progress().PutOnTemporarySkin(ESkinType::Hands, "hand_robot");  // a hand pick-up of the same play
  WinAndClaim<LevelSkinItemWindowController>();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Ui<UI::Windows::LevelSkinItemWindow::LevelSkinItemWindowModel>().Data().SkinType, ESkinType::Hands);

  ASSERT_TRUE(WaitAndTapUi("LevelSkinItem/SkipButton", 300));
  ASSERT_TRUE(RunUntil([&] { return IsTappable("LevelSkinItem/AdsButton"); }, 300)) << "the weapon is offered next";
  EXPECT_EQ(Progress().EquippedHandId(), "hand_default");
  EXPECT_EQ(Progress().EquippedWeaponId(), drawn);
  EXPECT_EQ(Ui<UI::Windows::LevelSkinItemWindow::LevelSkinItemWindowModel>().Data().Id, drawn);

  ScriptAds(R"({"rewarded": "shown"})");
  ASSERT_TRUE(TapUi("LevelSkinItem/AdsButton"));
  ASSERT_TRUE(RunUntil([&] { return HasEntry(drawn); }, 120));
  ASSERT_TRUE(WaitAndTapUi("LevelSkinItem/ContinueButton", 120));
  EXPECT_TRUE(RunUntil([&] { return IsTop<SkinProgressWindowController>(); }, 300));
  EXPECT_EQ(Progress().EquippedWeaponId(), drawn);
  EXPECT_EQ(Progress().EquippedHandId(), "hand_default");
  EXPECT_FALSE(HasEntry("hand_robot"));
}

TEST_F(LevelSkinItemTest, ATrialLeftOnByACrashIsTakenOffAtTheNextStart) {
  const std::string drawn = PlayAndTakePickUp();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Progress().EquippedWeaponId(), drawn);
  CrashAndRestart();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Progress().EquippedWeaponId(), "weapon_bat");
  EXPECT_FALSE(Progress().HasTemporarySkin());
  EXPECT_FALSE(HasEntry(drawn));
  EXPECT_NE(SavedProgress().find("\"equippedWeaponId\": \"weapon_bat\""), std::string::npos);
}

TEST_F(LevelSkinItemTest, ACleanQuitDuringThePlayTakesTheTrialOff) {
  StartPlay();
  ASSERT_FALSE(HasFatalFailure());
  TakePickUp();
  ASSERT_FALSE(HasFatalFailure());
  engine().NotifyQuit();
  EXPECT_EQ(Progress().EquippedWeaponId(), "weapon_bat");
  EXPECT_FALSE(Progress().HasTemporarySkin());
}

}  // namespace
