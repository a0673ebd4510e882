// SPDX-License-Identifier: MIT
// Small components, installers and a settings asset for the scene tests, and a fixture that
// points the assets folder at a temporary directory and records what the objects go through.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/AssetRef.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/IBeforeContextRun.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/Injectable.h"
#include "platform/Installer.h"
#include "platform/InstallerRegistry.h"
#include "platform/SceneContext.h"
#include "platform/TypeOf.h"
#include "test_support/EngineFixture.h"

namespace scene_test {

/// What happened, in order: "Awake Player", "dispose Counter", ...
inline std::vector<std::string> g_events;

struct TestSettings {
  std::string title;
  std::int32_t level = 0;
  static void Describe(platform::ClassBuilder<TestSettings>& c) {
    c.Name("SceneTest.TestSettings", "Tests");
    c.Field("title", &TestSettings::title);
    c.Field("level", &TestSettings::level);
  }
};

/// A component with one field of every reference kind.
class Mover : public platform::Component {
 public:
  float speed = 0.f;
  std::string label;
  platform::Ref<platform::GameObject> target;
  Mover* partner = nullptr;
  platform::Ref<platform::Transform> anchor;
  std::vector<platform::Ref<platform::GameObject>> waypoints;
  platform::AssetRef<TestSettings> settings;

  static void Describe(platform::ClassBuilder<Mover>& c) {
    c.Name("SceneTest.Mover", "Tests");
    c.Field("speed", &Mover::speed);
    c.Field("label", &Mover::label);
    c.Field("target", &Mover::target);
    c.Field("partner", &Mover::partner);
    c.Field("anchor", &Mover::anchor);
    c.Field("waypoints", &Mover::waypoints);
    c.Field("settings", &Mover::settings);
  }
};

/// A service of a scene context: records its initialise and dispose steps.
class Counter : public platform::IInitializable, public platform::IDisposable {
 public:
  void Initialize() override { g_events.push_back("init Counter"); }
  void Dispose() override { g_events.push_back("dispose Counter"); }
};

/// A game-scene service that a level scene's components reach through the parent context.
struct GameService {
  std::string name = "game";
};

/// Records whether its injection came before its Awake and OnEnable.
class Probe : public platform::Component, public platform::Injectable<Probe> {
 public:
  void Construct(Counter& counter) { counter_ = &counter; }
  bool injectedAtAwake = false;
  bool injectedAtEnable = false;
  Counter* counter() const { return counter_; }

  static void Describe(platform::ClassBuilder<Probe>& c) { c.Name("SceneTest.Probe", "Tests"); }

 protected:
  void Awake() override {
    injectedAtAwake = counter_ != nullptr;
    g_events.push_back("Awake " + GetGameObject().Name());
  }
  void OnEnable() override { injectedAtEnable = counter_ != nullptr; }
  void Start() override { g_events.push_back("Start " + GetGameObject().Name()); }
  void OnDestroy() override { g_events.push_back("OnDestroy " + GetGameObject().Name()); }

 private:
  Counter* counter_ = nullptr;
};

/// A level component that needs the game scene's service.
class GameUser : public platform::Component, public platform::Injectable<GameUser> {
 public:
  void Construct(GameService& service) { service_ = &service; }
  GameService* service() const { return service_; }
  static void Describe(platform::ClassBuilder<GameUser>& c) { c.Name("SceneTest.GameUser", "Tests"); }

 private:
  GameService* service_ = nullptr;
};

/// Gives its scene's context a parent by contract name before the context installs.
class ParentByContract : public platform::Component, public platform::IBeforeContextRun {
 public:
  std::string contract;
  platform::Ref<platform::SceneContext> sceneContext;
  void BeforeContextRun(platform::SceneContext& context) override {
    EXPECT_EQ(&context, sceneContext.Get());
    sceneContext->SetParentContractNames({contract});
  }
  static void Describe(platform::ClassBuilder<ParentByContract>& c) {
    c.Name("SceneTest.ParentByContract", "Tests");
    c.Field("contract", &ParentByContract::contract);
    c.Field("sceneContext", &ParentByContract::sceneContext);
  }
};

/// Binds the Counter and the settings asset; checks its scene-set fields while it installs.
class TestInstaller : public platform::Installer {
 public:
  platform::AssetRef<TestSettings> settings;
  platform::Ref<Mover> mover;
  void InstallBindings() override {
    g_events.push_back("install " + settings->title + " " + (mover ? mover->label : std::string("none")));
    Container().BindInterfacesAndSelfTo<Counter>().AsSingle();
    Container().Bind<TestSettings>().FromInstance(*settings.Get());
  }
  static void Describe(platform::ClassBuilder<TestInstaller>& c) {
    c.Name("SceneTest.TestInstaller", "Tests");
    c.Field("settings", &TestInstaller::settings);
    c.Field("mover", &TestInstaller::mover);
  }
};

class GameInstaller : public platform::Installer {
 public:
  void InstallBindings() override { Container().Bind<GameService>().AsSingle(); }
  static void Describe(platform::ClassBuilder<GameInstaller>& c) { c.Name("SceneTest.GameInstaller", "Tests"); }
};

/// Switches its target off when it wakes, as a component choosing one of its children does.
class Hider : public platform::Component {
 public:
  platform::Ref<platform::GameObject> target;

  void Awake() override {
    if (auto* t = target.Get()) t->SetActive(false);
  }
  static void Describe(platform::ClassBuilder<Hider>& c) {
    c.Name("SceneTest.Hider", "Tests");
    c.Field("target", &Hider::target);
  }
};

inline void RegisterTestTypes() {
  platform::ComponentRegistry::Register<Hider>();
  platform::ComponentRegistry::Register<Mover>();
  platform::ComponentRegistry::Register<Probe>();
  platform::ComponentRegistry::Register<GameUser>();
  platform::ComponentRegistry::Register<ParentByContract>();
  platform::InstallerRegistry::Register<TestInstaller>();
  platform::InstallerRegistry::Register<GameInstaller>();
  platform::TypeRegistry::Register<TestSettings>();
}

/// An engine with an empty assets folder of its own.
class SceneTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterTestTypes();
    g_events.clear();
    oldRoot_ = platform::Assets::Root();
    platform::Assets::SetRoot(assets_.Path());
  }
  void TearDown() override {
    EngineTest::TearDown();
    platform::Assets::SetRoot(oldRoot_);
  }

  void WriteAsset(const std::string& path, const std::string& text) { test_support::WriteFile(assets_ / path, text); }
  void WriteScene(const std::string& name, const std::string& text) {
    WriteAsset("Scenes/" + name + ".scene.json", text);
  }

  test_support::TempDir assets_;
  std::filesystem::path oldRoot_;
};

}  // namespace scene_test
