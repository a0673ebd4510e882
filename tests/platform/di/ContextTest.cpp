// SPDX-License-Identifier: MIT
// Contexts on the real engine: lifecycle order, ticks, parents, installers, scene injection.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/Injectable.h"
#include "platform/Installer.h"
#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "platform/SceneContext.h"
#include "test_support/EngineFixture.h"

using namespace platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace di_context_test {

// Runs project and scene contexts on a live engine and reads their behaviour from one shared,
// ordered event list. A context is created, given installers and then run, which binds, builds,
// injects and initialises; disposal undoes this in reverse. Scene contexts find bindings in a
// parent, either the project context or a running context matched by contract name. Helper types
// append to the list as they are made, initialised, ticked, disposed and freed, so whole sequences
// can be compared.
std::vector<std::string> g_events;

// Logs its four life stages under the given name. Dispose and destruction are separate entries
// because the container finishes the dispose calls before it starts freeing.
class Recorded : public IInitializable, public IDisposable {
 public:
  explicit Recorded(std::string name) : name_(std::move(name)) { g_events.push_back("make " + name_); }
  ~Recorded() override { g_events.push_back("free " + name_); }
  void Initialize() override { g_events.push_back("init " + name_); }
  void Dispose() override { g_events.push_back("dispose " + name_); }

 private:
  std::string name_;
};
struct A : Recorded {
  A() : Recorded("A") {}
};
// Depends on A, so A must exist first and must be torn down later.
struct B : Recorded {
  using InjectCtor = Ctor<A&>;
  explicit B(A&) : Recorded("B") {}
};
struct C : Recorded {
  C() : Recorded("C") {}
};
struct D : Recorded {
  D() : Recorded("D") {}
};
// Throws a plain runtime_error, so a test can tell it from the container's own DiException.
struct Failing {
  Failing() { throw std::runtime_error("cannot start"); }
};

class Ticker : public ITickable, public ILateTickable, public IFixedTickable {
 public:
  void Tick() override { g_events.push_back("Tick"); }
  void LateTick() override { g_events.push_back("LateTick"); }
  void FixedTick() override { g_events.push_back("FixedTick"); }
};
// Stands in front of a working ticker to show that one failing tick does not stop the others.
class ThrowingTicker : public ITickable {
 public:
  void Tick() override { throw std::runtime_error("tick failed"); }
};

// Logs the component callbacks, giving fixed marks between which the container's ticks must fall.
class FrameRecorder : public Component {
 protected:
  void FixedUpdate() override { g_events.push_back("FixedUpdate"); }
  void Update() override { g_events.push_back("Update"); }
  void LateUpdate() override { g_events.push_back("LateUpdate"); }
};

struct Registry {
  std::vector<std::string> names;
};
class RegistryInstaller : public Installer {
 public:
  void InstallBindings() override { Container().Bind<Registry>().AsSingle(); }
};
// Installs another installer and then resolves what that one bound, so bindings must be usable
// before installation as a whole is over.
class ProfileInstaller : public Installer {
 public:
  void InstallBindings() override {
    Container().Install<RegistryInstaller>();
    Container().Resolve<Registry>().names.push_back("profile");
  }
};

struct Model {
  int value = 42;
};
class View : public Component, public Injectable<View> {
 public:
  void Construct(Model& m) { model = &m; }
  Model* model = nullptr;
};

// Naming View as the base in Injectable makes this a View component as well. Its list must name
// View::Construct itself, or model would not be filled.
class Boss : public Injectable<Boss, View> {
 public:
  void InjectBoss(Registry& r) { registry = &r; }
  static constexpr auto InjectMethods = std::tuple{&View::Construct, &Boss::InjectBoss};
  Registry* registry = nullptr;
};

class ContextTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    // The base fixture goes first because the tests need its engine; the event list is then
    // emptied of earlier entries.
    EngineTest::SetUp();
    g_events.clear();
  }
  // Installers must be added before Run, which executes them. An exception thrown while running
  // passes through to the caller.
  ProjectContext& RunProject(std::function<void(DiContainer&)> install) {
    auto& project = ProjectContext::Create();
    project.AddInstaller(std::move(install));
    project.Run();
    return project;
  }
  // Returns the context without running it, so the caller can still set names and installers.
  SceneContext& MakeSceneContext(Scene& scene) {
    return scene.CreateGameObject("SceneContext").AddComponent<SceneContext>();
  }
};

TEST_F(ContextTest, LifecycleFollowsBindingOrder) {
  auto& project = RunProject([](DiContainer& c) {
    c.BindInterfacesAndSelfTo<A>().AsSingle();            // lazy, but initialisable
    c.BindInterfacesAndSelfTo<B>().AsSingle().NonLazy();  // needs A
    c.Bind<C>().AsSingle().NonLazy();                     // own type only: no lifecycle calls
    c.BindInterfacesTo<D>().AsSingle().NonLazy();
  });
  // The make, init and bind orders agree. C does implement Initialize, but as it is bound under
  // its own type alone, the container does not call it.
  EXPECT_THAT(g_events, ElementsAre("make A", "make B", "make C", "make D", "init A", "init B", "init D"));

  g_events.clear();
  project.Dispose();
  // Both passes go backwards: first the dispose calls, then the frees. B is gone before the A it
  // refers to, and C is freed without a dispose call.
  EXPECT_THAT(g_events, ElementsAre("dispose D", "dispose B", "dispose A", "free D", "free C", "free B", "free A"));
  EXPECT_THROW(project.Container(), DiException);
}

TEST_F(ContextTest, TicksRunInTheirFramePhasesUntilDisposed) {
  Scene& scene = engine().CreateScene("Level");
  scene.CreateGameObject("Recorder").AddComponent<FrameRecorder>();
  RunProject([](DiContainer& c) {
    // Bound before Ticker, so the project's Tick can appear in the list only if the exception was
    // caught and the loop went on.
    c.BindInterfacesTo<ThrowingTicker>().AsSingle();
    c.BindInterfacesTo<Ticker>().AsSingle();
  });
  auto& context = MakeSceneContext(scene);
  context.AddInstaller([](DiContainer& c) { c.BindInterfacesTo<Ticker>().AsSingle(); });
  context.Run();

  ScopedLogCapture log(true);
  Frames(1, 0.02f);  // one frame of exactly one fixed step
  // Ticks come right after the component callbacks of the same phase. They appear twice because
  // the project and the scene context each run a Ticker.
  EXPECT_THAT(g_events, ElementsAre("FixedUpdate", "FixedTick", "FixedTick", "Update", "Tick", "Tick", "LateUpdate",
                                    "LateTick", "LateTick"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in Tick of 'di_context_test::ThrowingTicker': tick failed"));

  context.Dispose();
  g_events.clear();
  Frames(1, 0.02f);
  // The project's Ticker is the one left, so each tick now appears once.
  EXPECT_THAT(g_events, ElementsAre("FixedUpdate", "FixedTick", "Update", "Tick", "LateUpdate", "LateTick"));
}

TEST_F(ContextTest, SceneContextSeesItsParentAndEndsWithItsScene) {
  RunProject([](DiContainer& c) { c.BindInterfacesAndSelfTo<A>().AsSingle(); });
  // A context that carries the name but has not run stands first in line; it is passed over.
  auto& notRunning = MakeSceneContext(engine().CreateScene("Stale"));
  notRunning.SetContractNames({"GameContext"});
  Scene& game = engine().CreateScene("Game");
  auto& gameContext = MakeSceneContext(game);
  gameContext.SetContractNames({"GameContext"});
  // B needs A, which this context does not bind; it is found in the project context, the default
  // parent.
  gameContext.AddInstaller([](DiContainer& c) { c.BindInterfacesAndSelfTo<B>().AsSingle(); });
  gameContext.Run();

  Scene& level = engine().CreateScene("Level");
  auto& levelContext = MakeSceneContext(level);
  levelContext.SetParentContractNames({"GameContext"});
  levelContext.AddInstaller([](DiContainer& c) { c.BindInterfacesAndSelfTo<C>().AsSingle(); });
  // Must come after gameContext.Run(), because only a running context can be matched by its
  // contract name.
  levelContext.Run();
  EXPECT_EQ(levelContext.ParentContext(), &gameContext);
  EXPECT_EQ(gameContext.ParentContext(), ProjectContext::Instance());
  // Same address through two parents: a single binding is shared downwards, not built again per
  // context.
  EXPECT_EQ(&levelContext.Container().Resolve<A>(), &ProjectContext::Instance()->Container().Resolve<A>());
  EXPECT_NO_THROW(levelContext.Container().Resolve<B>());
  EXPECT_TRUE(levelContext.Container().HasBinding<B>()) << "the parent's binding";
  EXPECT_TRUE(levelContext.Container().HasBinding<A>()) << "the project's binding, two levels up";
  EXPECT_FALSE(levelContext.Container().HasLocalBinding<B>());
  EXPECT_FALSE(gameContext.Container().HasBinding<C>());

  // Unloading the game scene disposes its context, and the level's first.
  g_events.clear();
  engine().UnloadScene(game);
  Frames(1);
  // The level's scene stays loaded, but its context may hold objects from its parent and so has to
  // end first. A is missing from the list because it belongs to the project.
  EXPECT_THAT(g_events, ElementsAre("dispose C", "free C", "dispose B", "free B"));
  EXPECT_TRUE(levelContext.IsDisposed());

  // The running carrier of the name is disposed and the one in Stale never ran, so the lookup
  // finds no match.
  auto& orphan = MakeSceneContext(engine().CreateScene("Other"));
  orphan.SetParentContractNames({"GameContext"});
  try {
    orphan.Run();
    FAIL() << "no exception";
  } catch (const DiException& e) {
    EXPECT_THAT(e.what(), HasSubstr("No running scene context carries the contract name 'GameContext'"));
  }
}

TEST_F(ContextTest, InstallersRunInsideInstallersAndResolveWhileInstalling) {
  auto& project = ProjectContext::Create();
  project.AddInstaller<ProfileInstaller>();
  project.AddInstaller([](DiContainer& c) { c.Resolve<Registry>().names.push_back("settings"); });
  project.Run();
  // Installers run in the order added and share one Registry, so the nested installer's entry
  // comes first.
  EXPECT_THAT(project.Container().Resolve<Registry>().names, ElementsAre("profile", "settings"));
}

TEST_F(ContextTest, SceneComponentsAreInjectedWhenTheContextInstalls) {
  Scene& scene = engine().CreateScene("Ui");
  auto& context = MakeSceneContext(scene);
  auto& hidden = scene.CreateGameObject("Hidden");
  hidden.SetActive(false);
  // Its object is already inactive, so this proves that injection reaches switched-off objects
  // too.
  View& inactiveView = hidden.AddComponent<View>();
  View& view = scene.CreateGameObject("Shown").AddComponent<View>();
  Boss& boss = scene.CreateGameObject("Boss").AddComponent<Boss>();
  context.AddInstaller([](DiContainer& c) {
    c.Bind<Model>().AsSingle();
    c.Bind<Registry>().AsSingle();
  });
  context.Run();
  EXPECT_EQ(view.model, &context.Container().Resolve<Model>());
  EXPECT_EQ(inactiveView.model, view.model);
  EXPECT_EQ(boss.model, view.model);  // its base's method and its own
  EXPECT_EQ(boss.registry, &context.Container().Resolve<Registry>());
}

TEST_F(ContextTest, AFailedRunDisposesWhatItMade) {
  auto& project = ProjectContext::Create();
  project.AddInstaller([](DiContainer& c) {
    c.BindInterfacesTo<A>().AsSingle().NonLazy();
    c.Bind<Failing>().AsSingle().NonLazy();
  });
  EXPECT_THROW(project.Run(), std::runtime_error);
  // A was made but the run stopped before initialising, hence no init entry; it is still disposed
  // and freed.
  EXPECT_THAT(g_events, ElementsAre("make A", "dispose A", "free A"));
  EXPECT_TRUE(project.IsDisposed());
}

TEST_F(ContextTest, OneProjectContextAtATime) {
  // Created but left unrun, which is enough to block a second project context and to make a scene
  // context refuse to start.
  ProjectContext::Create();
  EXPECT_THROW(ProjectContext::Create(), DiException);
  auto& scene = engine().CreateScene("Level");
  EXPECT_THROW(MakeSceneContext(scene).Run(), DiException);  // the project context has not run
}

}  // namespace di_context_test
