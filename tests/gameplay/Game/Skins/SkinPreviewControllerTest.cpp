// SPDX-License-Identifier: MIT
// The skin preview stage of the real game scene, reached the way the game reaches it: started
// from the splash scene, through the loading scene, with the first level open under the game
// scene's context. The stage's parts come from the real skin templates.
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/Signals/LoadLevelSignal.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Game/Levels/LevelManager.h"
#include "gameplay/Game/Skins/SkinController.h"
#include "gameplay/Game/Skins/SkinPreviewController.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "platform/SceneContext.h"
#include "platform/SceneManager.h"
#include "platform/SignalBus.h"
#include "platform/Tween.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/FailingRecord.h"
#include "test_support/GameAssetsFixture.h"
#include "test_support/TempDir.h"

namespace {

using Game::Skins::SkinController;
using Game::Skins::SkinPreviewController;
using ESkinType = SkinPreviewController::ESkinType;

/// The object sits at the point (position, within float rounding).
void ExpectAt(const platform::GameObject* object, const platform::Transform* point) {
  // An ASSERT leaves only this helper, so the calling test goes on after a null object or point.
  ASSERT_TRUE(object && point);
  EXPECT_LT(glm::length(object->GetTransform().Position() - point->Position()), 1e-4f) << object->Name();
}

// Brings the game to an open first level before a test body runs, then drives the stage directly
// or through equips in the progress record. The helpers read the stage's current parts at the
// call, because showing or equipping may replace them. preview_ is borrowed from the scene and
// must not be used after its object is destroyed.
class SkinPreviewTest : public test_support::GameAssetsTest {
 protected:
  void SetUp() override {
    GameAssetsTest::SetUp();
    project_ = &Core::Startup::StartGame(false);
    platform::SceneManager::LoadStartScene();
    ASSERT_TRUE(engine().RunUntil(
        [&] {
          // A fatal error also ends the wait, so it is reported at once with the log by the check
          // below instead of running into the limit.
          if (platform::Application::HasFatalError()) return true;
          auto* game = platform::SceneContext::FindByContractName("GameContext");
          if (!game) return false;
          auto& levels = game->Container().Resolve<Game::Levels::LevelManager>();
          // Not loading is not enough by itself, since it could also hold before a level is open;
          // the scene name shows that one is.
          return !levels.IsLoading() && !levels.OpenSceneName().empty();
        },
        600, test_support::kFrame));
    ASSERT_FALSE(platform::Application::HasFatalError()) << testing::PrintToString(log_.Texts());
    game_ = platform::SceneContext::FindByContractName("GameContext");
    preview_ = &game_->Container().Resolve<SkinPreviewController>();
  }

  SkinPreviewController& Preview() { return *preview_; }
  SkinController& Skins() { return project_->Container().Resolve<SkinController>(); }
  UserProfile::UserProgressData& Progress() {
    return project_->Container().Resolve<UserProfile::ProfileModel>().ProgressData();
  }
  bool StageShown() { return Preview().root->ActiveSelf(); }
  bool Playing(const char* state) { return Preview().animator->GetCurrentAnimatorStateInfo().IsName(state); }
  // A missing part gives an empty name, so the comparison fails with a readable message instead of
  // following a null pointer.
  std::string WeaponName() { return Preview().weapon ? Preview().weapon->GetGameObject().Name() : ""; }
  std::string HandName() { return Preview().HandInstance() ? Preview().HandInstance()->Name() : ""; }
  std::string TrailName() { return Preview().TrailInstance() ? Preview().TrailInstance()->Name() : ""; }
  /// How many times the animation enters "Show" over `frames` frames.
  int ShowsOver(int frames) {
    int shows = 0;
    // Sampled before the first frame, so a "Show" that is already running is not counted as a new
    // entry.
    bool was = Playing("Show");
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const bool now = Playing("Show");
      // A replay while it shows restarts the state: its time falls back.
      if (now && (!was || Preview().animator->GetCurrentAnimatorStateInfo().normalizedTime < lastTime_)) ++shows;
      // Kept between calls, so a replay asked for between two calls is noticed too: if the last
      // call ended at 0.4 and the next frame reads 0.02, that counts as one show. Outside "Show"
      // it goes back to 0, below which no later time can fall.
      lastTime_ = now ? Preview().animator->GetCurrentAnimatorStateInfo().normalizedTime : 0.f;
      was = now;
    }
    return shows;
  }

  platform::ScopedLogCapture log_{true};
  platform::ProjectContext* project_ = nullptr;
  platform::SceneContext* game_ = nullptr;
  SkinPreviewController* preview_ = nullptr;
  float lastTime_ = 0.f;
};

TEST_F(SkinPreviewTest, TheStageStartsHiddenWithTheEquippedSkinsAndDrawsIntoItsTexture) {
  EXPECT_FALSE(StageShown());
  EXPECT_EQ(WeaponName(), "Bat");
  EXPECT_EQ(HandName(), "HandDefault");
  EXPECT_EQ(TrailName(), "TrailWhite");
  // Checked first, because the comparison below would also pass if both textures were null.
  ASSERT_NE(Preview().PreviewTexture(), nullptr);
  EXPECT_EQ(Preview().previewCamera->TargetTexture(), Preview().PreviewTexture());
  ExpectAt(Preview().HandInstance(), Preview().weapon->HandPoint());
}

TEST_F(SkinPreviewTest, ShowPlacesTheSkinOfItsCategoryWithTheEquippedOthersOnItsBackground) {
  // Show previews without equipping: after the "weapon_katana" row, the "hand_robot" row expects
  // the Bat again. The last row expects the parts that the "weapon_bat" row left, so the order of
  // the rows matters.
  const struct {
    const char* id;
    ESkinType category;
    int background;
    const char *weapon, *hand, *trail;
    // One flag for each background, in order; comparing whole lists also fixes their number at
    // three.
    std::vector<bool> backgrounds;
  } cases[] = {
      {"weapon_katana", ESkinType::Weapons, 1, "Katana", "HandDefault", "TrailWhite", {false, true, false}},
      {"hand_robot", ESkinType::Hands, 0, "Bat", "HandRobot", "TrailWhite", {true, false, false}},
      {"trail_fire", ESkinType::Trails, 2, "Bat", "HandDefault", "TrailFire", {false, false, true}},
      {"weapon_bat", ESkinType::Weapons, 0, "Bat", "HandDefault", "TrailWhite", {true, false, false}},
      // An unknown category replaces nothing; a background out of range leaves none shown.
      {"hand_zombie", ESkinType::Unknown, 7, "Bat", "HandDefault", "TrailWhite", {false, false, false}},
  };
  Preview().Show("hand_gold", ESkinType::Hands, 0);  // something else first, for the unknown case
  Preview().Show("hand_default", ESkinType::Hands, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Taken before Show, for the unknown category: equal names would not tell a kept hand from a
    // rebuilt one, but the same object does.
    const platform::Ref<platform::GameObject> hand = Preview().HandInstance();
    Preview().Show(c.id, c.category, c.background);
    EXPECT_TRUE(StageShown());
    EXPECT_EQ(WeaponName(), c.weapon);
    EXPECT_EQ(HandName(), c.hand);
    EXPECT_EQ(TrailName(), c.trail);
    if (c.category == ESkinType::Unknown) {
      EXPECT_EQ(Preview().HandInstance(), hand.Get()) << "the previous parts stay";
    }
    std::vector<bool> backgrounds;
    for (const auto& b : Preview().goBackgrounds) backgrounds.push_back(b->ActiveSelf());
    EXPECT_EQ(backgrounds, c.backgrounds);
    ExpectAt(Preview().HandInstance(), Preview().weapon->HandPoint());
    ExpectAt(Preview().TrailInstance(), Preview().weapon->TrailPoint());
    EXPECT_TRUE(Preview().TrailInstance()->ActiveSelf()) << "the preview trail always shows";
    // The previous row's animation may still be running here, in which case the replay shows only
    // as its time falling back. The second frame checks that one call does not start it twice.
    EXPECT_EQ(ShowsOver(2), 1) << "animated at once";
    EXPECT_TRUE(platform::Tween::IsTweening(SkinPreviewController::kAnimationTimerId));
  }
  Preview().Hide();
  EXPECT_FALSE(StageShown());
  EXPECT_FALSE(platform::Tween::IsTweening(SkinPreviewController::kAnimationTimerId));
}

TEST_F(SkinPreviewTest, TheShowAnimationRepeatsEveryThreeSecondsOfGameTimeUntilTheStageHides) {
  Preview().ShowFromShop();
  // The four calls cover frame 1, frames 2 to 171, 172 to 191 and 192 to 371. At sixty frames a
  // second the repeats fall near frames 180 and 360, inside the third and fourth calls, with some
  // frames to spare on either side.
  EXPECT_EQ(ShowsOver(1), 1);
  EXPECT_EQ(ShowsOver(170), 0) << "not before 3 s";
  EXPECT_EQ(ShowsOver(20), 1) << "at 3 s";
  EXPECT_EQ(ShowsOver(180), 1) << "and at 6 s";
  Preview().HideFromShop();
  // Activated directly, as Show would start the timer again. The 400 frames that follow are longer
  // than two periods, so a timer left running would be noticed.
  Preview().root->SetActive(true);  // to watch the animator: nothing asks for "Show" any more
  EXPECT_EQ(ShowsOver(400), 0);
}

TEST_F(SkinPreviewTest, FromTheShopEachEquipChangeRebuildsTheStageAndShowsAtOnceWithOneSave) {
  auto failing = std::make_shared<SaveTests::FailingRecord>();
  project_->Container().Resolve<QuillonCommon::SaveSystem::DataContainer>().RegisterSaveable(failing);
  failing->failing = true;  // each save pass reports one failure
  // Others may listen to this event as well, so the test compares with the count before opening
  // and expects the same number again after closing.
  const std::size_t listeners = Skins().WeaponIdChanged.Count();
  Preview().ShowFromShop();
  Preview().ShowFromShop();
  EXPECT_EQ(Skins().WeaponIdChanged.Count(), listeners + 1) << "opened twice, listening once";
  Frames(100);  // the first show is over

  const struct {
    const char* what;
    std::function<void()> equip;
    const char *weapon, *hand, *trail;
  } cases[] = {
      {"weapon", [this] { Progress().SetEquippedWeaponId("weapon_hammer"); }, "Hammer", "HandDefault", "TrailWhite"},
      {"hand", [this] { Progress().SetEquippedHandId("hand_zombie"); }, "Hammer", "HandZombie", "TrailWhite"},
      {"trail", [this] { Progress().SetEquippedTrailId("trail_rainbow"); }, "Hammer", "HandZombie", "TrailRainbow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Handles to the old parts, taken before the equip, to tell later whether the objects
    // themselves were replaced and not just renamed.
    const platform::Ref<platform::GameObject> weapon = &Preview().weapon->GetGameObject();
    const platform::Ref<platform::GameObject> hand = Preview().HandInstance();
    const platform::Ref<platform::GameObject> trail = Preview().TrailInstance();
    const std::size_t failures = platform::Application::Failures().size();
    c.equip();
    EXPECT_EQ(platform::Application::Failures().size(), failures + 1) << "saved once";
    // No frame has run since the equip, so the new parts must be in place by the time the setter
    // returns.
    EXPECT_EQ(WeaponName(), c.weapon);
    EXPECT_EQ(HandName(), c.hand);
    EXPECT_EQ(TrailName(), c.trail);
    EXPECT_EQ(ShowsOver(1), 1) << "shown at once";
    // Looked at after the frame that ShowsOver ran, since a destroyed object may last until the
    // frame ends. A change of trail alone still replaces the weapon and the hand.
    EXPECT_FALSE(weapon.IsValid() || hand.IsValid() || trail.IsValid()) << "all three were rebuilt";
    ExpectAt(Preview().HandInstance(), Preview().weapon->HandPoint());
    ExpectAt(Preview().TrailInstance(), Preview().weapon->TrailPoint());
    // Lets this show finish, so that the next row's equip is seen as a fresh entry.
    Frames(100);
  }

  Preview().HideFromShop();
  EXPECT_EQ(Skins().WeaponIdChanged.Count(), listeners);
  const platform::Ref<platform::GameObject> weapon = &Preview().weapon->GetGameObject();
  Progress().SetEquippedWeaponId("weapon_axe");
  // While the shop was open a rebuild happened within the setter, so comparing at once, without
  // running a frame, is enough to catch one here.
  EXPECT_EQ(&Preview().weapon->GetGameObject(), weapon.Get()) << "closed: no longer following";
}

TEST_F(SkinPreviewTest, TheLevelsLightIsOffWhileTheStageShowsAndALightGoneWithItsLevelIsLeftAlone) {
  platform::Light* sun = Preview().levelLight.Get();
  ASSERT_NE(sun, nullptr) << "the level's installer handed its light to the stage";
  EXPECT_EQ(sun->GetGameObject().Name(), "LevelLight");
  // Holds the object itself, because the checks below need it while it is inactive. The reference
  // is good only until the object is destroyed further down.
  platform::GameObject& lit = sun->GetGameObject();
  // Both ways of opening the stage must switch the light off, and their matching ways of closing
  // must switch it back on.
  const struct {
    const char* how;
    std::function<void()> show, hide;
  } cases[] = {
      {"shown", [this] { Preview().Show("weapon_axe", ESkinType::Weapons, 0); }, [this] { Preview().Hide(); }},
      {"from the shop", [this] { Preview().ShowFromShop(); }, [this] { Preview().HideFromShop(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    c.show();
    EXPECT_FALSE(lit.ActiveSelf());
    c.hide();
    EXPECT_TRUE(lit.ActiveSelf());
  }

  // The light goes (with its level, say) while the stage shows: hiding leaves it alone.
  Preview().ShowFromShop();
  platform::Destroy(lit);
  // The frame lets the destruction take effect. From here on lit dangles, so the test asks
  // levelLight instead.
  Frames(1);
  EXPECT_FALSE(Preview().levelLight.IsValid());
  Preview().HideFromShop();
  // Opens and closes once more with the light already gone beforehand, where the first round lost
  // it halfway.
  Preview().Show("trail_ice", ESkinType::Trails, 1);
  Preview().Hide();
  EXPECT_FALSE(StageShown());
}

TEST_F(SkinPreviewTest, TheTimerEndsWithTheStage) {
  Preview().ShowFromShop();
  ASSERT_TRUE(platform::Tween::IsTweening(SkinPreviewController::kAnimationTimerId));
  // Takes the stage away without HideFromShop, so its own end has to stop the timer and the
  // listening. Preview() must not be called after this.
  platform::Destroy(Preview().GetGameObject());
  Frames(1);
  EXPECT_FALSE(platform::Tween::IsTweening(SkinPreviewController::kAnimationTimerId));
  // The skin controller belongs to the project and still raises its event, which would reach the
  // destroyed stage if it were still subscribed.
  Progress().SetEquippedWeaponId("weapon_katana");
  // Longer than the three-second period, so a leftover timer would fire in this stretch. There is
  // nothing to compare afterwards; the test passes by getting through it.
  Frames(200);
}

}  // namespace
