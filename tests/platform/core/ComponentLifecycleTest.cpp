// SPDX-License-Identifier: MIT
// The order in which the engine calls component hooks, recorded by a component that writes
// each call into a shared list.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "test_support/EngineFixture.h"

using namespace platform;
using test_support::EngineTest;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  std::function<void()> onUpdate;
  /// Called after each recorded hook with the hook's name.
  std::function<void(std::string_view)> onHook;

 protected:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void Update() override {
    Record("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  void Record(const char* what) {
    g_calls.push_back(tag_ + "." + what);
    if (onHook) onHook(what);
  }
  std::string tag_;
};

// Classes that have some of the repeated hooks, each in another way the engine must see.
class UpdateOnly : public Component {
 protected:
  void Update() override { g_calls.push_back(Name() + ".Update"); }
};
class InheritsUpdate : public UpdateOnly {};
class NoRepeatedHooks : public Component {
 protected:
  void OnEnable() override { g_calls.push_back(Name() + ".OnEnable"); }
};
class PrivateLateUpdate : public Component {
 private:
  void LateUpdate() override { g_calls.push_back(Name() + ".LateUpdate"); }
};
class FinalFixedUpdate final : public Component {
 public:
  void FixedUpdate() override { g_calls.push_back(Name() + ".FixedUpdate"); }
};
class FocusListener : public Component {
 protected:
  void OnApplicationFocus(bool hasFocus) override { g_calls.push_back(Name() + (hasFocus ? ".Focus" : ".NoFocus")); }
};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Time::SetFixedDeltaTime(10.f);  // keep fixed steps out of the recordings unless a test wants them
    g_calls.clear();
  }
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
  Time::SetFixedDeltaTime(0.02f);
  auto& go = engine().ActiveScene().CreateGameObject("a");
  go.AddComponent<Recorder>("a");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

  g_calls.clear();
  engine().Step(0.02f);  // exactly one fixed step
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

  g_calls.clear();
  Destroy(go);
  EXPECT_TRUE(g_calls.empty()) << "destroy waits for the end of the frame";
  engine().Step(0.01f);  // no fixed step due; an object being destroyed no longer updates
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  auto& go = engine().ActiveScene().CreateGameObject("a");
  auto& a = go.AddComponent<Recorder>("a");
  bool added = false;
  a.onUpdate = [&] {
    if (!added) go.AddComponent<Recorder>("b");
    added = true;
  };
  engine().Step(0.01f);
  engine().Step(0.01f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake", "b.OnEnable",
                                               "a.LateUpdate", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                               "b.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeAndStartUntilActivated) {
  auto& parent = engine().ActiveScene().CreateGameObject("p");
  parent.SetActive(false);
  auto& child = engine().ActiveScene().CreateGameObject("c");
  child.GetTransform().SetParent(&parent.GetTransform());
  child.AddComponent<Recorder>("c");
  engine().Step(0.01f);
  EXPECT_TRUE(g_calls.empty());

  parent.SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  engine().Step(0.01f);
  parent.SetActive(false);
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate", "c.OnDisable"}));
}

TEST_F(LifecycleTest, RefBecomesInvalidOnlyAfterTheFrameEnds) {
  auto& go = engine().ActiveScene().CreateGameObject("a");
  auto& rec = go.AddComponent<Recorder>("a");
  Ref<GameObject> goRef(&go);
  Ref<Recorder> recRef(&rec);
  Destroy(go);
  EXPECT_TRUE(goRef.IsValid());
  EXPECT_TRUE(go.IsDestroyPending());
  engine().Step(0.01f);
  EXPECT_FALSE(goRef.IsValid());
  EXPECT_FALSE(recRef.IsValid());
  // A new object may reuse the slot; the old handle must not see it.
  auto& other = engine().ActiveScene().CreateGameObject("b");
  EXPECT_FALSE(goRef.IsValid());
  EXPECT_TRUE(Ref<GameObject>(&other).IsValid());
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndDisabledComponentSkipsUpdate) {
  auto& parent = engine().ActiveScene().CreateGameObject("p");
  auto& child = engine().ActiveScene().CreateGameObject("c");
  child.GetTransform().SetParent(&parent.GetTransform());
  auto& c = child.AddComponent<Recorder>("c");
  engine().Step(0.01f);
  g_calls.clear();
  c.SetEnabled(false);
  engine().Step(0.01f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
  Ref<GameObject> childRef(&child);
  Destroy(parent);
  engine().Step(0.01f);
  EXPECT_FALSE(childRef.IsValid());
  EXPECT_EQ(engine().ActiveScene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndFrameGoesOn) {
  ScopedLogCapture log(true);
  auto& go = engine().ActiveScene().CreateGameObject("thrower");
  auto& a = go.AddComponent<Recorder>("a");
  go.AddComponent<Recorder>("b");
  a.onUpdate = [] { throw std::runtime_error("boom"); };
  engine().Step(0.01f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "b.Update"), g_calls.end());
}

TEST_F(LifecycleTest, UnloadSceneDestroysItsObjectsButNotPersistentOnes) {
  auto& level = engine().CreateScene("Level");
  auto& kept = level.CreateGameObject("kept");
  kept.AddComponent<Recorder>("kept");
  engine().DontDestroyOnLoad(kept);
  level.CreateGameObject("gone").AddComponent<Recorder>("gone");
  engine().UnloadScene(level);
  EXPECT_EQ(engine().FindScene("Level"), nullptr);
  engine().Step(0.01f);
  EXPECT_EQ(engine().Scenes().size(), 0u);
  EXPECT_NE(engine().PersistentScene().Find("kept"), nullptr);
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "gone.OnDestroy"), g_calls.end());
  EXPECT_EQ(std::find(g_calls.begin(), g_calls.end(), "kept.OnDestroy"), g_calls.end());
}

// The repeated hooks run on exactly the components whose class has them: declared, inherited,
// private or on a final class; a component handed over without its class known gets them all.
TEST_F(LifecycleTest, RepeatedHooksRunOnlyOnComponentsThatOverrideThem) {
  Time::SetFixedDeltaTime(0.02f);
  auto add = [&](const char* name, auto make) -> Component& {
    auto& go = engine().ActiveScene().CreateGameObject(name);
    Component& c = make(go);
    c.SetName(name);
    return c;
  };
  add("update", [](GameObject& go) -> Component& { return go.AddComponent<UpdateOnly>(); });
  add("inherited", [](GameObject& go) -> Component& { return go.AddComponent<InheritsUpdate>(); });
  add("none", [](GameObject& go) -> Component& { return go.AddComponent<NoRepeatedHooks>(); });
  add("private", [](GameObject& go) -> Component& { return go.AddComponent<PrivateLateUpdate>(); });
  add("final", [](GameObject& go) -> Component& { return go.AddComponent<FinalFixedUpdate>(); });
  add("focus", [](GameObject& go) -> Component& { return go.AddComponent<FocusListener>(); });
  add("loaded", [](GameObject& go) -> Component& { return go.AddComponent(MakeComponent<NoRepeatedHooks>()); });
  Component& handed =
      add("handed", [](GameObject& go) -> Component& { return go.AddComponent(std::make_unique<NoRepeatedHooks>()); });

  // Listed: the overriders, and for every hook the final class (not looked into) and the handed one.
  EXPECT_EQ(engine().HookedComponentCount(FramePhase::FixedUpdate), 2u);  // final, handed
  EXPECT_EQ(engine().HookedComponentCount(FramePhase::Update), 4u);       // update, inherited, final, handed
  EXPECT_EQ(engine().HookedComponentCount(FramePhase::LateUpdate), 3u);   // private, final, handed
  g_calls.clear();
  engine().Step(0.02f);
  engine().SetApplicationFocus(false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"final.FixedUpdate", "update.Update", "inherited.Update",
                                               "private.LateUpdate", "focus.NoFocus"}));

  Destroy(handed);
  engine().Step(0.02f);
  EXPECT_EQ(engine().HookedComponentCount(FramePhase::Update), 3u);
}

// Removing a component keeps the others in the order they were added, whichever goes.
TEST_F(LifecycleTest, UpdateOrderStaysTheOrderOfAdditionAfterRemovals) {
  std::vector<GameObject*> objects;
  for (const char* name : {"a", "b", "c", "d"}) {
    objects.push_back(&engine().ActiveScene().CreateGameObject(name));
    objects.back()->AddComponent<UpdateOnly>().SetName(name);
  }
  engine().Step(0.01f);
  Destroy(*objects[0]);
  Destroy(*objects[2]);
  engine().Step(0.01f);
  engine().ActiveScene().CreateGameObject("e").AddComponent<UpdateOnly>().SetName("e");
  g_calls.clear();
  engine().Step(0.01f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Update", "d.Update", "e.Update"}));
}

// An object destroyed from any hook of a frame is gone when that frame ends, with its OnDisable
// and OnDestroy, and none of its hooks after the destroying one run.
TEST_F(LifecycleTest, ObjectDestroyedInAHookIsGoneAtTheEndOfThatFrame) {
  struct Case {
    const char* hook;
    std::vector<std::string> calls;
  };
  const std::vector<std::string> end = {"v.OnDisable", "v.OnDestroy"};
  const Case cases[] = {
      {"Start", {"k.Start", "k.FixedUpdate", "k.Update", "k.LateUpdate"}},
      {"FixedUpdate", {"k.Start", "v.Start", "k.FixedUpdate", "k.Update", "k.LateUpdate"}},
      {"Update", {"k.Start", "v.Start", "k.FixedUpdate", "v.FixedUpdate", "k.Update", "k.LateUpdate"}},
      {"LateUpdate", {"k.Start", "v.Start", "k.FixedUpdate", "v.FixedUpdate", "k.Update", "v.Update", "k.LateUpdate"}},
  };
  Time::SetFixedDeltaTime(0.02f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook);
    auto& killer = engine().ActiveScene().CreateGameObject("killer").AddComponent<Recorder>("k");
    auto& victim = engine().ActiveScene().CreateGameObject("victim");
    victim.AddComponent<Recorder>("v");
    Ref<GameObject> victimRef(&victim);
    killer.onHook = [&, hook = std::string_view(c.hook)](std::string_view what) {
      if (what == hook && victimRef) Destroy(*victimRef);
    };
    g_calls.clear();
    engine().Step(0.02f);  // one fixed step
    EXPECT_FALSE(victimRef.IsValid());
    auto expected = c.calls;
    expected.insert(expected.end(), end.begin(), end.end());
    EXPECT_EQ(g_calls, expected);
    Destroy(killer.GetGameObject());
    engine().Step(0.f);
  }
}

// A delayed destroy counts game time from the call and takes the object at the end of the frame
// in which the delay runs out. Frames of 0.25 s keep the sums exact.
TEST_F(LifecycleTest, DelayedDestroyWaitsForItsGameTime) {
  struct Case {
    const char* name;
    float delay;
    float timeScale;
    int frames;  // the frame at whose end it is gone
  };
  const Case cases[] = {
      {"one second", 1.f, 1.f, 4}, {"at half speed", 1.f, 0.5f, 8}, {"not a whole frame", 0.6f, 1.f, 3},
      {"no delay", 0.f, 1.f, 1},   {"negative", -2.f, 1.f, 1},      {"not a number", std::nanf(""), 1.f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    Time::SetTimeScale(c.timeScale);
    ScopedLogCapture log(true);
    auto& go = engine().ActiveScene().CreateGameObject("doomed");
    go.AddComponent<Recorder>("d");
    Ref<GameObject> ref(&go);
    Destroy(go, c.delay);
    EXPECT_EQ(log.Contains(LogLevel::Error, "delay that is not a number"), std::isnan(c.delay));
    int frames = 0;
    while (ref.IsValid() && frames < 1000) {
      engine().Step(0.25f);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
  }
  // Stopped time holds the wait; resumed, it goes on from where it was.
  Time::SetTimeScale(1.f);
  auto& go = engine().ActiveScene().CreateGameObject("held");
  Ref<GameObject> held(&go);
  Destroy(go, 0.5f);
  engine().Step(0.25f);
  Time::SetTimeScale(0.f);
  engine().RunFrames(20, 0.25f);
  EXPECT_TRUE(held.IsValid());
  Time::SetTimeScale(1.f);
  engine().Step(0.25f);
  EXPECT_FALSE(held.IsValid());
}

TEST_F(LifecycleTest, DelayedDestroyOfSomethingAlreadyGoneDoesNothing) {
  auto& first = engine().ActiveScene().CreateGameObject("first");
  Destroy(first, 0.5f);
  auto& component = engine().ActiveScene().CreateGameObject("keeper").AddComponent<Recorder>("k");
  Ref<Recorder> componentRef(&component);
  Ref<GameObject> keeper(&component.GetGameObject());
  Destroy(component, 0.5f);
  Destroy(first);  // earlier, by hand
  engine().Step(0.25f);
  // New objects may take the freed slot; the old delay must not reach them.
  std::vector<Ref<GameObject>> fresh;
  for (int i = 0; i < 4; ++i) fresh.emplace_back(&engine().ActiveScene().CreateGameObject("fresh"));
  engine().RunFrames(4, 0.25f);
  for (const auto& r : fresh) EXPECT_TRUE(r.IsValid());
  EXPECT_FALSE(componentRef.IsValid());  // a component goes alone
  EXPECT_TRUE(keeper.IsValid());
}
