// SPDX-License-Identifier: MIT
// The scene manager on the real engine: load timing and activation, single and additive
// modes, unloads, unknown scenes, and contexts parented across scenes by contract name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/SceneError.h"
#include "platform/SceneManager.h"
#include "tests/platform/scene/SceneTestTypes.h"

namespace scene_test {
namespace {

using platform::LoadSceneMode;
using platform::SceneManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// No mover is given, so TestInstaller records "install S none" once the fixture's settings asset
// supplies the title "S". The asset must exist before this scene activates, because the installer
// reads the title while it installs.
constexpr const char* kProbeScene = R"({
  "context": {"installers": [{"$type": "SceneTest.TestInstaller", "settings": "Settings/Main.json"}]},
  "objects": [{"name": "Probe", "components": [{"$type": "SceneTest.Probe"}]}]})";

class SceneManaging : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteAsset("Settings/Main.json", R"({"title": "S"})");
    WriteScene("A", R"({"objects": [{"name": "InA"}]})");
    WriteScene("B", R"({"objects": [{"name": "InB"}]})");
    WriteScene("Probe", kProbeScene);
    // B comes before A here, so a start scene named "B" proves that the list's order decides, not
    // the alphabet or the order in which the files were written.
    WriteAsset("Scenes/BuildSettings.json", R"({"scenes": ["B", "A", "Probe"]})");
    // Both handlers append in call order, so the two vectors check the sequence of scenes as well
    // as their names.
    SceneManager::SceneLoaded().Subscribe([this](platform::Scene& s, LoadSceneMode mode) {
      loaded_.push_back(s.Name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
    SceneManager::SceneUnloaded().Subscribe([this](platform::Scene& s) { unloaded_.push_back(s.Name()); });
  }

  std::vector<std::string> loaded_;
  std::vector<std::string> unloaded_;
};

TEST_F(SceneManaging, AdditiveLoadHoldsAtReadyUntilActivationIsAllowedThenFinishesAFrameLater) {
  auto load = SceneManager::LoadSceneAsync("Probe", LoadSceneMode::Additive);
  load->SetAllowSceneActivation(false);
  EXPECT_FLOAT_EQ(load->Progress(), 0.f);
  // Progress climbs by 0.3 a frame to 0.9 and stops there. The two further frames at 0.9 show that
  // waiting alone never completes a load whose activation is withheld.
  const float expected[] = {0.3f, 0.6f, 0.9f, 0.9f, 0.9f};
  for (float progress : expected) {
    Frames(1);
    EXPECT_NEAR(load->Progress(), progress, 1e-6f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Probe"), nullptr);
  }
  // While the load is held nothing of the scene has run: no installer, no Initialize and no Awake.
  EXPECT_TRUE(g_events.empty());

  load->SetAllowSceneActivation(true);
  Frames(1);  // activation: built and awake, not done yet
  ASSERT_NE(SceneManager::GetSceneByName("Probe"), nullptr);
  // Bindings are installed first, then services are initialised, then components wake. Start is
  // absent because it comes with the next frame, the same one in which the operation reports done.
  EXPECT_THAT(g_events, ElementsAre("install S none", "init Counter", "Awake Probe"));
  // The loaded event belongs to the activation frame, so a subscriber hears of the scene while
  // IsDone is still false.
  EXPECT_THAT(loaded_, ElementsAre("Probe additive"));
  EXPECT_FALSE(load->IsDone());
  Frames(1);
  EXPECT_TRUE(load->IsDone());
  EXPECT_FALSE(load->HasFailed());
  EXPECT_THAT(g_events, ElementsAre("install S none", "init Counter", "Awake Probe", "Start Probe"));
}

TEST_F(SceneManaging, SingleLoadReplacesOpenScenesAndKeepsThePersistentOne) {
  SceneManager::LoadStartScene();  // "B", the first of the build list
  Frames(1);
  auto additive = SceneManager::LoadSceneAsync("Probe", LoadSceneMode::Additive);
  // ByCode is created while the Probe load is still under way, so the scenes open in the order B,
  // ByCode, Probe. The unload events are expected in that same order.
  platform::Scene& byCode = engine().CreateScene("ByCode");
  platform::GameObject& keeper = byCode.CreateGameObject("Keeper");
  // The keeper moves to the persistent scene, which is why the reference to it can still be used
  // after ByCode has been unloaded.
  engine().DontDestroyOnLoad(keeper);
  ASSERT_TRUE(engine().RunUntil([&] { return additive->IsDone(); }, 10, test_support::kFrame));
  // The three are B, ByCode and Probe; the persistent scene is not counted.
  EXPECT_EQ(SceneManager::SceneCount(), 3);
  // Drops what Probe recorded while loading, so that the last check sees only the teardown.
  g_events.clear();

  // With no mode given the load is a single one, as the "A single" entry confirms.
  auto single = SceneManager::LoadSceneAsync("A");
  ASSERT_TRUE(engine().RunUntil([&] { return single->IsDone(); }, 10, test_support::kFrame));
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "A");
  EXPECT_EQ(&keeper.GetScene(), &engine().PersistentScene());
  EXPECT_THAT(unloaded_, ElementsAre("B", "ByCode", "Probe"));
  EXPECT_THAT(loaded_, ElementsAre("B single", "Probe additive", "A single"));
  // The replaced scene's context was disposed before its objects were destroyed.
  EXPECT_THAT(g_events, ElementsAre("dispose Counter", "OnDestroy Probe"));
}

TEST_F(SceneManaging, UnknownScenesAndScenesThatAreNotOpenFailWithTheirName) {
  platform::ScopedLogCapture log(true);
  // A missing file is found at once: the operation comes back done and failed without a frame
  // being run. The same failure is also logged as an error, which the capture checks further down.
  auto load = SceneManager::LoadSceneAsync("Nope", LoadSceneMode::Additive);
  EXPECT_TRUE(load->IsDone());
  EXPECT_THAT(load->Error(), HasSubstr("Scene 'Nope' cannot be loaded: there is no file 'Scenes/Nope.scene.json'"));
  // The blocking form has no operation to carry the error, so it throws.
  EXPECT_THROW(SceneManager::LoadScene("Nope"), platform::SceneError);

  auto escaping = SceneManager::LoadSceneAsync("../A", LoadSceneMode::Additive);
  EXPECT_THAT(escaping->Error(), HasSubstr("is not a path inside the assets folder"));

  // A has a file and is in the build list, but it was never opened, and only open scenes can be
  // unloaded.
  auto unload = SceneManager::UnloadSceneAsync("A");
  EXPECT_TRUE(unload->HasFailed());
  EXPECT_THAT(unload->Error(), HasSubstr("Scene 'A' cannot be unloaded: it is not loaded"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Scene 'Nope'"));

  // Replaces the fixture's build list. A has a file, so Missing is the only entry that can cause
  // the failure.
  WriteAsset("Scenes/BuildSettings.json", R"({"scenes": ["A", "Missing"]})");
  // The inner catch checks the text and throws again, so the outer macro can still check the type
  // and that anything was thrown at all.
  EXPECT_THROW(
      {
        try {
          SceneManager::BuildSceneNames();
        } catch (const platform::SceneError& e) {
          EXPECT_THAT(e.what(), HasSubstr("the scene 'Missing' has no file 'Scenes/Missing.scene.json'"));
          throw;
        }
      },
      platform::SceneError);
}

TEST_F(SceneManaging, LevelContextParentedByContractNameSeesTheGameContext) {
  // The contract name is the only link between the scenes: the levels name "GameContext" and never
  // the scene "Game".
  WriteScene("Game", R"({"context": {"contractNames": ["GameContext"],
                                     "installers": [{"$type": "SceneTest.GameInstaller"}]}})");
  // Parented by a component before the context installs, and by the file itself.
  WriteScene("LevelByHelper", R"({
    "context": {"id": "context"},
    "objects": [
      {"name": "Helper", "components": [{"$type": "SceneTest.ParentByContract",
                                         "contract": "GameContext", "sceneContext": {"$ref": "context"}}]},
      {"name": "User", "components": [{"$type": "SceneTest.GameUser"}]}]})");
  WriteScene("LevelByFile", R"({
    "context": {"parentContractName": "GameContext"},
    "objects": [{"name": "User", "components": [{"$type": "SceneTest.GameUser"}]}]})");

  // The game scene has to be open before the levels, since their GameUser components are injected
  // with a service that only its context binds.
  auto game = SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
  ASSERT_TRUE(engine().RunUntil([&] { return game->IsDone(); }, 10, test_support::kFrame));
  auto* gameContext = platform::SceneContext::FindByContractName("GameContext");
  ASSERT_NE(gameContext, nullptr);
  // Kept for its address. Neither level binds a GameService, so finding this very object in a
  // level's component proves that the lookup went through the parent context.
  GameService& service = gameContext->Container().Resolve<GameService>();

  for (const char* level : {"LevelByHelper", "LevelByFile"}) {
    SCOPED_TRACE(level);
    auto load = SceneManager::LoadSceneAsync(level, LoadSceneMode::Additive);
    ASSERT_TRUE(engine().RunUntil([&] { return load->IsDone(); }, 10, test_support::kFrame));
    ASSERT_FALSE(load->HasFailed()) << load->Error();
    platform::Scene& scene = *SceneManager::GetSceneByName(level);
    EXPECT_EQ(scene.Find("User")->GetComponent<GameUser>()->service(), &service);
    // The context component sits on the scene's first root object, ahead of the objects listed in
    // the file.
    auto* context = scene.RootObjects().front()->GetComponent<platform::SceneContext>();
    EXPECT_EQ(context->ParentContext(), gameContext);

    // Each level is closed before the next one opens, so the second is tested with only the game
    // scene beside it.
    auto unload = SceneManager::UnloadSceneAsync(level);
    ASSERT_TRUE(engine().RunUntil([&] { return unload->IsDone(); }, 3, test_support::kFrame));
  }
  // Unloading a child context leaves its parent running.
  EXPECT_TRUE(gameContext->IsRunning());
  EXPECT_THAT(unloaded_, ElementsAre("LevelByHelper", "LevelByFile"));
}

}  // namespace
}  // namespace scene_test
