// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Dependencies/DataEntities/DataEntityGenerator/RemoteEntityDataRefreshedSignal.h"
#include "foundation/Installers/SignalInstaller.h"
#include "foundation/Signals/BossHealthUpdateSignal.h"
#include "foundation/Signals/ChangeBonusMultiplierSignal.h"
#include "foundation/Signals/ChangeJumpParticleStateSignal.h"
#include "foundation/Signals/HitFloorSignal.h"
#include "foundation/Signals/InGameShopSignal.h"
#include "foundation/Signals/LevelFinishImmediatelySignal.h"
#include "foundation/Signals/LevelFinishedSignal.h"
#include "foundation/Signals/LoadLevelSignal.h"
#include "foundation/Signals/NpcEliminatedSignal.h"
#include "foundation/Signals/NpcHitReactionSignal.h"
#include "foundation/Signals/NpcInitializedSignal.h"
#include "foundation/Signals/PlayerDeathSignal.h"
#include "foundation/Signals/RestartLevelSignal.h"
#include "foundation/Signals/RevivePlayerSignal.h"
#include "foundation/Signals/SetTimePauseSignal.h"
#include "foundation/Signals/ShowTimingTapMinigameSignal.h"
#include "foundation/Signals/SlowMotionStatusSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "foundation/Signals/TimingTapCompleteSignal.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/ProjectContext.h"
#include "platform/SceneContext.h"
#include "platform/SignalBus.h"
#include "test_support/EngineFixture.h"

using namespace Signals;
using ::testing::ElementsAre;

namespace {

// Checks that the signal installer declares the game's signals on the project's bus and that
// services of a scene can use that bus. Each test starts with a project context that has only this
// installer and takes the bus from its container. A scene container then creates a listener, which
// subscribes when it is initialized and unsubscribes when it is disposed. What the listener
// receives goes into a static list, which outlives it and is cleared before each test. The empty
// type here stands for a signal that no installer declares.
struct NeverDeclaredSignal {};

// Expands the type list into one flag per signal, in the order given. The result can be counted,
// and a failed count leaves the flags available in a debugger.
template <class... S>
std::vector<bool> Declared(platform::SignalBus& bus) {
  return {bus.IsDeclared<S>()...};
}

// A scene service that talks to the project bus the way the game's services do.
class LevelListener : public platform::IInitializable, public platform::IDisposable {
 public:
  using InjectCtor = platform::Ctor<platform::SignalBus&>;
  // Keeps a reference, so the bus must outlive the listener. It does here: the bus belongs to the
  // project and the listener to a scene that is unloaded earlier.
  explicit LevelListener(platform::SignalBus& bus) : bus_(bus) {}
  // No signal type is written out; it follows from the parameter of the handler passed in.
  void Initialize() override {
    bus_.Subscribe(this, &LevelListener::OnLoadLevel);
    bus_.Subscribe(this, &LevelListener::OnHitFloor);
  }
  // Mirrors Initialize handler by handler. A subscription left behind would let the bus call into
  // a listener that no longer exists.
  void Dispose() override {
    bus_.Unsubscribe(this, &LevelListener::OnLoadLevel);
    bus_.Unsubscribe(this, &LevelListener::OnHitFloor);
  }
  void OnLoadLevel(const LoadLevelSignal& s) { seen.push_back("load " + std::to_string(s.LevelIndex)); }
  // Any hit type but Other is written as "foot", which is enough to tell the default from a value
  // that was set.
  void OnHitFloor(const HitFloorSignal& s) { seen.push_back(s.HitType == EFloorHitType::Other ? "other" : "foot"); }

  // Static because the container creates the listener and destroys it with the scene, while the
  // test still reads the list after that.
  static inline std::vector<std::string> seen;

 private:
  platform::SignalBus& bus_;
};

class SignalInstallerTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The static list would otherwise still hold the entries of a test that ran earlier in the
    // same process.
    LevelListener::seen.clear();
    auto& project = platform::ProjectContext::Create();
    project.AddInstaller<Installers::SignalInstaller>();
    project.Run();
    // Resolved after Run, when the installer has made its bindings.
    bus_ = &project.Container().Resolve<platform::SignalBus>();
  }
  platform::SignalBus* bus_ = nullptr;
};

TEST_F(SignalInstallerTest, DeclaresTheGameSignals) {
  const auto declared =
      Declared<NpcInitializedSignal, LoadLevelSignal, StartGameSignal, LevelFinishedSignal, SlowMotionStatusSignal,
               NpcEliminatedSignal, ChangeBonusMultiplierSignal, LevelFinishImmediatelySignal, PlayerDeathSignal,
               RevivePlayerSignal, SetTimePauseSignal, HitFloorSignal, InGameShopSignal, RestartLevelSignal,
               BossHealthUpdateSignal, TimingTapCompleteSignal, ShowTimingTapMinigameSignal,
               ChangeJumpParticleStateSignal, NpcHitReactionSignal,
               Dependencies::DataEntities::DataEntityGenerator::RemoteEntityDataRefreshedSignal>(*bus_);
  // The number is the length of the type list above, so a signal added there needs this count
  // raised too.
  EXPECT_EQ(std::count(declared.begin(), declared.end(), true), 20);
  // The two ways to send differ for an undeclared type: Fire throws, TryFire reports false.
  EXPECT_THROW(bus_->Fire<NeverDeclaredSignal>(), platform::DiException);
  EXPECT_FALSE(bus_->TryFire<NeverDeclaredSignal>());
}

TEST_F(SignalInstallerTest, SceneServicesShareTheProjectBusAndSeeTheDefaults) {
  auto& scene = engine().CreateScene("Level");
  auto& context = scene.CreateGameObject("SceneContext").AddComponent<platform::SceneContext>();
  // The scene's installer binds no bus, so the listener's constructor argument has to come from
  // the project's container.
  context.AddInstaller([](platform::DiContainer& c) { c.BindInterfacesTo<LevelListener>().AsSingle(); });
  // Runs before the first Fire, because the listener subscribes in Initialize and earlier signals
  // would pass it by.
  context.Run();

  bus_->Fire(LoadLevelSignal{});  // no index set: below 0, the profile's current level
  bus_->Fire(LoadLevelSignal{.LevelIndex = 4});
  bus_->Fire(HitFloorSignal{.HitPosition = {1.f, 0.f, 2.f}});
  bus_->Fire(HitFloorSignal{.HitType = EFloorHitType::Foot});
  // The first and third entries come from fields left unset: an index of -1 and the hit type
  // Other.
  EXPECT_THAT(LevelListener::seen, ElementsAre("load -1", "load 4", "other", "foot"));

  engine().UnloadScene(scene);
  // The subscriber count is read after a frame has passed since the unload request.
  Frames(1);
  EXPECT_EQ(bus_->SubscriberCount<LoadLevelSignal>(), 0u);  // unsubscribed in its dispose step
  // The signal is still declared, so firing it with no subscriber is allowed; the list keeps its
  // four entries.
  bus_->Fire(LoadLevelSignal{});
  EXPECT_EQ(LevelListener::seen.size(), 4u);
}

}  // namespace
