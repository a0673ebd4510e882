// SPDX-License-Identifier: MIT
// Level scenes swapped under the game scene, through the game's start-up and scene files (a
// copy of the assets folder, so that a test can break a level scene).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Signals/LoadLevelSignal.h"
#include "foundation/UI/Windows/InGameShopWindow/InGameShopModel.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "gameplay/Core/ObjectFactory/ObjectsFactory.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Audio/AudioLinker.h"
#include "gameplay/Game/Levels/LevelManager.h"
#include "gameplay/Game/Skins/SkinController.h"
#include "gameplay/Game/Visual/PlayerEntityVisual.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/DiContainer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "platform/SceneContext.h"
#include "platform/SceneManager.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "platform/SignalBus.h"
#include "services/ads/Ads/Service/AdsPlayableController.h"
#include "services/ads/Ads/Service/DummyInterstitialProvider.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/GameAssetsFixture.h"

namespace fs = std::filesystem;
using Game::Levels::LevelManager;
using platform::SceneManager;

namespace {

const std::vector<std::string> kLevels = {"Level_1", "Level_2", "Level_3"};

// Starts the game on a copy of the assets and records every scene load and unload in order, so
// that a test can check which levels are open and also in what order they were swapped.
class LevelLoadingTest : public test_support::GameAssetsTest {
 protected:
  void SetUp() override {
    GameAssetsTest::SetUp();
    events_.push_back(SceneManager::SceneLoaded().SubscribeScoped(
        [this](platform::Scene& s, platform::LoadSceneMode) { sceneEvents_.push_back("load " + s.Name()); }));
    events_.push_back(SceneManager::SceneUnloaded().SubscribeScoped(
        [this](platform::Scene& s) { sceneEvents_.push_back("unload " + s.Name()); }));
  }
  void TearDown() override {
    // The scene events are static and the callbacks use this fixture, so they are dropped before
    // the base class takes the engine down.
    events_.clear();
    GameAssetsTest::TearDown();
  }

  // Sets project_, which Fire and the container lookups in the tests use, so it has to run before
  // them.
  void StartProject() { project_ = &Core::Startup::StartGame(false); }

  /// The whole chain from the splash scene; true once the game scene's first level is open.
  bool BootFromSplash() {
    StartProject();
    SceneManager::LoadStartScene();
    return RunUntilIdle();
  }

  /// The game scene alone, as when a developer opens it without the splash scene.
  bool OpenGameSceneDirectly() {
    StartProject();
    const auto load = SceneManager::LoadSceneAsync("Game", platform::LoadSceneMode::Additive);
    // Two waits: first the Game scene itself must finish loading, then the level it opens
    // underneath.
    return engine().RunUntil([&] { return load->IsDone(); }, 60, test_support::kFrame) && RunUntilIdle();
  }

  bool RunUntilIdle() {
    return engine().RunUntil(
               [&] {
                 // A fatal error ends the wait at once instead of using up the whole limit; the
                 // check after the wait then turns it into a failure.
                 if (platform::Application::HasFatalError()) return true;
                 // The context is null until the Game scene is open, so it is tested before the
                 // manager is resolved from it.
                 auto* game = platform::SceneContext::FindByContractName("GameContext");
                 // Not loading is not enough, since that is also true before the first load has
                 // begun; a level name must be set as well.
                 return game && !Manager(*game).IsLoading() && !Manager(*game).OpenSceneName().empty();
               },
               600, test_support::kFrame) &&
           !platform::Application::HasFatalError();
  }
  // Unlike RunUntilIdle this asks for no open level, because a failed load ends with none and the
  // other wait would run to its limit.
  bool RunUntilLoadsEnd() {
    return engine().RunUntil([&] { return !Manager().IsLoading(); }, 600, test_support::kFrame);
  }

  static LevelManager& Manager(platform::SceneContext& game) { return game.Container().Resolve<LevelManager>(); }
  // Dereferences the context without a check, so call it only once the Game scene is open.
  LevelManager& Manager() { return Manager(*platform::SceneContext::FindByContractName("GameContext")); }
  // An index from 0 up names a level, clamped to the list; -1 asks for the level the profile is
  // at.
  void Fire(std::int32_t index) {
    project_->Container().Resolve<platform::SignalBus>().Fire(Signals::LoadLevelSignal{index});
  }

  /// The level scenes that are open, in scene order.
  static std::vector<std::string> OpenLevels() {
    std::vector<std::string> open;
    for (int i = 0; i < SceneManager::SceneCount(); ++i)
      if (SceneManager::GetSceneAt(i)->Name().starts_with("Level_"))
        open.push_back(SceneManager::GetSceneAt(i)->Name());
    return open;
  }
  // Throws with the scene's name when the level or its context is absent, so a test stops with a
  // readable message rather than on a null reference.
  static platform::SceneContext& LevelContext(const std::string& name) {
    auto* scene = SceneManager::GetSceneByName(name);
    if (!scene) throw std::runtime_error(name + " is not open");
    auto* context = scene->FindObjectOfType<platform::SceneContext>(true);
    if (!context) throw std::runtime_error(name + " has no context");
    return *context;
  }
  /// Scene events of level scenes since `from`.
  std::vector<std::string> LevelEvents(std::size_t from = 0) const {
    // The list only grows, so a test notes its size before an action and passes it as `from` to
    // see just the events that followed.
    std::vector<std::string> out;
    for (std::size_t i = from; i < sceneEvents_.size(); ++i)
      if (sceneEvents_[i].find("Level_") != std::string::npos) out.push_back(sceneEvents_[i]);
    return out;
  }

  platform::ScopedLogCapture log_{true};
  platform::ProjectContext* project_ = nullptr;
  std::vector<std::string> sceneEvents_;
  std::vector<platform::ScopedSubscription> events_;
};

}  // namespace

TEST_F(LevelLoadingTest, StartFromSplashOpensTheProfilesLevelUnderTheGameContext) {
  ASSERT_TRUE(BootFromSplash());
  EXPECT_EQ(OpenLevels(), std::vector<std::string>{"Level_1"});
  EXPECT_EQ(Manager().LevelIndex(), 0);
  EXPECT_EQ(LevelEvents(), std::vector<std::string>{"load Level_1"}) << "the first load unloads nothing";

  auto& level = LevelContext("Level_1");
  auto* game = platform::SceneContext::FindByContractName("GameContext");
  EXPECT_EQ(level.ParentContext(), game);
  EXPECT_EQ(&level.Container().Resolve<LevelManager>(), &Manager()) << "the game scene's services are visible";
  auto& ads = game->Container().Resolve<Ads::Service::AdsPlayableController>();
  // The level asks for an interface and must get the game scene's ads controller, not a provider
  // of its own.
  EXPECT_EQ(&level.Container().Resolve<Ads::Service::IInterstialProvider>(),
            static_cast<Ads::Service::IInterstialProvider*>(&ads));
  EXPECT_NE(level.Container().TryResolve<Core::ObjectFactory::ObjectsFactory>(), nullptr);
  // Equal addresses show that the level uses the project's controller and has not bound a second
  // one.
  EXPECT_EQ(&level.Container().Resolve<Game::Skins::SkinController>(),
            &project_->Container().Resolve<Game::Skins::SkinController>())
      << "the run's one skin controller";
}

// The splash scene's audio linker keeps its three sources past the splash scene for the whole
// run: effects and the level-music playlist play on them.
TEST_F(LevelLoadingTest, AudioSourcesOfTheSplashSceneServeTheWholeRun) {
  ASSERT_TRUE(BootFromSplash());
  EXPECT_EQ(SceneManager::GetSceneByName("Splash"), nullptr);
  // The splash scene is gone by now, so the linker can only be found in the persistent scene.
  auto* linker = engine().PersistentScene().FindObjectOfType<Game::Audio::AudioLinker>();
  ASSERT_NE(linker, nullptr);
  ASSERT_TRUE(linker->musicAS && linker->specificMusicAS && linker->sfxAS);
  EXPECT_EQ(linker->sfxAS->OutputAudioMixerGroup()->Name(), "SFX");
  EXPECT_EQ(linker->musicAS->OutputAudioMixerGroup()->Name(), "Music");

  auto& audio = project_->Container().Resolve<Game::Audio::AudioController>();
  audio.PlaySFX(EAudioType::ButtonClick);
  EXPECT_TRUE(linker->sfxAS->IsPlaying());
  audio.PlayLevelMusicLoop();
  ASSERT_NE(linker->musicAS->Clip(), nullptr);
  EXPECT_EQ(linker->musicAS->Clip()->Name(), "LevelMusic");
  EXPECT_TRUE(linker->musicAS->IsPlaying());
}

TEST_F(LevelLoadingTest, SignalUnloadsTheOpenLevelBeforeLoadingTheNextAndClampsTheIndex) {
  ASSERT_TRUE(BootFromSplash());
  struct Case {
    std::int32_t signal;
    const char* before;
    const char* after;
    std::int32_t index;
  };
  // The cases form a chain: each starts from the level the one before left open, so their order
  // matters. Names count from 1 and indexes from 0, and the list ends at Level_9, so signal 20 is
  // clamped to index 8.
  for (const Case& c : {Case{1, "Level_1", "Level_2", 1}, Case{20, "Level_2", "Level_9", 8},
                        Case{5, "Level_9", "Level_6", 5}, Case{0, "Level_6", "Level_1", 0}}) {
    SCOPED_TRACE(c.signal);
    const auto from = sceneEvents_.size();
    Fire(c.signal);
    ASSERT_TRUE(RunUntilLoadsEnd());
    // Exactly two events, unload first: the old level is gone before the next one loads, so two
    // levels are never open together.
    EXPECT_EQ(LevelEvents(from),
              (std::vector<std::string>{std::string("unload ") + c.before, std::string("load ") + c.after}));
    EXPECT_EQ(OpenLevels(), std::vector<std::string>{c.after});
    EXPECT_EQ(Manager().LevelIndex(), c.index);
    EXPECT_EQ(Manager().OpenSceneName(), c.after);
    // The player's visual is the new level's own; the old one went with its scene.
    int visuals = 0;
    // Adds one for each open scene that holds a player visual, so an old level's visual that
    // outlived its scene would make the sum 2.
    for (int i = 0; i < SceneManager::SceneCount(); ++i)
      visuals += SceneManager::GetSceneAt(i)->FindObjectOfType<Game::Visual::PlayerEntityVisual>(true) != nullptr;
    EXPECT_EQ(visuals, 1);
    EXPECT_EQ(&LevelContext(c.after).Container().Resolve<Game::Visual::PlayerEntityVisual>().GetGameObject().GetScene(),
              SceneManager::GetSceneByName(c.after));
  }
  // Called straight on the manager, a negative index still ends with the first level open.
  Manager().LoadLevel(-5);
  ASSERT_TRUE(RunUntilLoadsEnd());
  EXPECT_EQ(OpenLevels(), std::vector<std::string>{"Level_1"});
}

TEST_F(LevelLoadingTest, SignalWithoutAnIndexLoadsTheProfilesLevel) {
  ASSERT_TRUE(BootFromSplash());
  auto& profile = project_->Container().Resolve<UserProfile::ProfileModel>();
  profile.TrackLevelComplete();
  profile.TrackLevelComplete();
  // Two completions move the profile from index 0 to 2, which is Level_3 by name.
  ASSERT_EQ(profile.LevelIndex(), 2);
  Fire(-1);
  ASSERT_TRUE(RunUntilLoadsEnd());
  EXPECT_EQ(OpenLevels(), std::vector<std::string>{"Level_3"});
  // Every level of the list won: the list starts over.
  for (int i = 0; i < 100 && profile.LevelIndex() != 0; ++i) profile.TrackLevelComplete();
  // The loop stops after 100 completions, so a counter that never wraps fails here instead of
  // hanging the test.
  ASSERT_EQ(profile.LevelIndex(), 0);
  Fire(-1);
  ASSERT_TRUE(RunUntilLoadsEnd());
  EXPECT_EQ(OpenLevels(), std::vector<std::string>{"Level_1"});
}

TEST_F(LevelLoadingTest, RequestsDuringALoadWaitForItAndOnlyTheLatestRuns) {
  ASSERT_TRUE(BootFromSplash());
  const auto from = sceneEvents_.size();
  Fire(1);
  Frames(1);
  // Makes sure the next two signals really arrive while Level_2 is still loading; otherwise they
  // would start loads of their own.
  ASSERT_TRUE(Manager().IsLoading());
  Fire(0);  // replaced by the next request before it runs
  Fire(2);
  ASSERT_TRUE(RunUntilLoadsEnd());
  // The running load is finished, not cancelled, and one request at most is kept waiting: signal 2
  // replaces signal 0, so Level_1 never comes back.
  EXPECT_EQ(LevelEvents(from),
            (std::vector<std::string>{"unload Level_1", "load Level_2", "unload Level_2", "load Level_3"}));
  EXPECT_EQ(OpenLevels(), std::vector<std::string>{"Level_3"});
  EXPECT_EQ(Manager().LevelIndex(), 2);
  EXPECT_FALSE(log_.Contains(platform::LogLevel::Error, "Level"));
}

// The parameter picks the kind of damage: true deletes the level's scene file, false writes one
// that names an unknown component type. Both must end in the same state.
class LevelLoadFailureTest : public LevelLoadingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelLoadFailureTest, FailedLoadIsLoggedLeavesNoLevelOpenAndTheNextLoadWorks) {
  const fs::path scene = dir_ / "assets/Scenes/Level_2.scene.json";
  if (GetParam())
    fs::remove(scene);
  else
    test_support::WriteFile(scene, R"({"objects": [{"components": [{"$type": "Game.NoSuchComponent"}]}]})");
  // Only Level_2 is damaged, so start-up still opens Level_1 and the failure comes with the
  // signal.
  ASSERT_TRUE(BootFromSplash());
  Fire(1);
  ASSERT_TRUE(RunUntilLoadsEnd());
  EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, "Level 1 (scene 'Level_2') failed to load"));
  // The old level was unloaded before the load was tried, so there is nothing to fall back to: the
  // index goes to -1 and the name is empty.
  EXPECT_TRUE(OpenLevels().empty());
  EXPECT_EQ(Manager().LevelIndex(), -1);
  EXPECT_EQ(Manager().OpenSceneName(), "");

  const auto from = sceneEvents_.size();
  Fire(2);
  ASSERT_TRUE(RunUntilLoadsEnd());
  // With no level open there is nothing to unload, so a single load event follows. The failure has
  // not left the manager stuck in its loading state.
  EXPECT_EQ(LevelEvents(from), std::vector<std::string>{"load Level_3"});
  EXPECT_EQ(OpenLevels(), std::vector<std::string>{"Level_3"});
  EXPECT_EQ(Manager().LevelIndex(), 2);
}

INSTANTIATE_TEST_SUITE_P(MissingOrBroken, LevelLoadFailureTest, ::testing::Values(true, false),
                         [](const auto& param) { return param.param ? "MissingScene" : "BrokenScene"; });

TEST_F(LevelLoadingTest, GameSceneOpenedWithoutTheSplashGivesTheLevelItsOwnServices) {
  ASSERT_TRUE(OpenGameSceneDirectly());
  ASSERT_EQ(OpenLevels(), std::vector<std::string>{"Level_1"});
  auto& level = LevelContext("Level_1");
  // Here the level hangs directly under the project context, so the game scene's services,
  // LevelManager among them, can't be resolved from it.
  EXPECT_EQ(level.ParentContext(), project_);
  EXPECT_EQ(level.Container().TryResolve<LevelManager>(), nullptr);
  // The cast checks the concrete type behind the interface: the level falls back to the dummy
  // provider instead of the game scene's ads controller.
  EXPECT_NE(dynamic_cast<Ads::Service::DummyInterstitialProvider*>(
                &level.Container().Resolve<Ads::Service::IInterstialProvider>()),
            nullptr);
  // Looks only at bindings made in the level's own container; a plain resolve could also succeed
  // through a parent and would prove nothing here.
  EXPECT_TRUE(level.Container().HasLocalBinding<UI::Windows::InGameShopWindow::InGameShopModel>());
  EXPECT_TRUE(level.Container().HasLocalBinding<Game::Skins::SkinController>());
}
