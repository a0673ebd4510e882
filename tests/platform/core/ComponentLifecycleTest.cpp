// SPDX-License-Identifier: MIT
// The order in which the engine calls component hooks, recorded by a component that writes
// each call into a shared list.
#include <gtest/gtest.h>

#include <string>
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
  void Record(const char* what) { g_calls.push_back(tag_ + "." + what); }
  std::string tag_;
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
