// SPDX-License-Identifier: MIT
// An engine with an assets folder of its own, controller documents built in code, a character
// with an arm to animate, and a behaviour that writes down what it hears.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypedJson.h"
#include "test_support/EngineFixture.h"

namespace animation_test {

using Json = platform::TypedJson::Json;
using platform::Animator;

/// A frame length that sums exactly in binary, so that passes and exit times land on frames.
inline constexpr float kStep = 0.25f;

// ---- Documents ------------------------------------------------------------------------------

inline Json Param(std::string name, std::string type, Json value = nullptr) {
  Json p = {{"name", std::move(name)}, {"type", std::move(type)}};
  if (!value.is_null()) p["default"] = std::move(value);
  return p;
}

inline Json Curve(std::string path, std::string property, Json keys) {
  return {{"path", std::move(path)}, {"property", std::move(property)}, {"keys", std::move(keys)}};
}

inline Json Clip(float length, bool loop, Json curves, Json events = Json::array()) {
  return {{"length", length}, {"loop", loop}, {"curves", std::move(curves)}, {"events", std::move(events)}};
}

/// A state; `extra` adds its clip, behaviours, speed ...
inline Json State(std::string name, Json extra = Json::object()) {
  Json s = {{"name", std::move(name)}};
  s.update(extra);
  return s;
}

inline Json Condition(std::string parameter, std::string mode, Json threshold = nullptr) {
  Json c = {{"parameter", std::move(parameter)}, {"mode", std::move(mode)}};
  if (!threshold.is_null()) c["threshold"] = std::move(threshold);
  return c;
}

inline Json Transition(std::string from, std::string to, Json conditions, Json extra = Json::object()) {
  Json t = {{"from", std::move(from)}, {"to", std::move(to)}, {"conditions", std::move(conditions)}};
  t.update(extra);
  return t;
}

/// A one-layer controller (its first state is the default).
inline Json Controller(Json parameters, Json states, Json transitions) {
  return {{"parameters", std::move(parameters)},
          {"layers", Json::array({{{"states", std::move(states)}, {"transitions", std::move(transitions)}}})}};
}

/// A controller from a document that must be good.
inline std::shared_ptr<const platform::AnimatorController> Parse(const Json& doc) {
  auto controller = platform::AnimatorController::Parse(doc.dump(), "test controller");
  EXPECT_NE(controller, nullptr) << doc.dump();
  return controller;
}

// ---- Behaviours -----------------------------------------------------------------------------

/// What the Recorder behaviours heard, as "enter Swing 0", "update Idle 0.25", "exit Swing 1".
inline std::vector<std::string> g_heard;

inline std::string NameOf(const platform::AnimatorStateInfo& info) {
  for (const char* name : {"Idle", "Swing", "Other", "Start", "End", "S", "Next"})
    if (info.IsName(name)) return name;
  return "?";
}

class Recorder : public platform::StateMachineBehaviour {
 public:
  void OnStateEnter(Animator&, const platform::AnimatorStateInfo& s, int) override { Hear("enter", s); }
  void OnStateUpdate(Animator&, const platform::AnimatorStateInfo& s, int) override { Hear("update", s); }
  void OnStateExit(Animator&, const platform::AnimatorStateInfo& s, int) override { Hear("exit", s); }

 private:
  static void Hear(std::string_view what, const platform::AnimatorStateInfo& s) {
    g_heard.push_back(fmt::format("{} {} {}", what, NameOf(s), s.normalizedTime));
  }
};

// ---- Fixture --------------------------------------------------------------------------------

class AnimatorTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    oldRoot_ = platform::Assets::Root();
    platform::Assets::SetRoot(assets_.Path());
    platform::AnimatorController::ClearCache();
    platform::StateMachineBehaviours::Register<Recorder>("Test.Recorder");
    g_heard.clear();
    scene_ = &engine().CreateScene("Animated");
  }
  void TearDown() override {
    EngineTest::TearDown();
    platform::Assets::SetRoot(oldRoot_);
    platform::AnimatorController::ClearCache();
  }

  void WriteAsset(const std::string& path, const std::string& text) { test_support::WriteFile(assets_ / path, text); }

  /// An object with a child "Arm" (at (0, 1.5, 0)) and an animator playing `controller`.
  Animator& Make(const Json& controller, const std::string& name = "Npc") {
    platform::GameObject& root = scene_->CreateGameObject(name);
    platform::GameObject& arm = scene_->CreateGameObject("Arm");
    arm.GetTransform().SetParent(&root.GetTransform(), false);
    arm.GetTransform().SetLocalPosition({0.f, 1.5f, 0.f});
    Animator& animator = root.AddComponent<Animator>();
    animator.SetController(Parse(controller));
    return animator;
  }
  static platform::Transform& ArmOf(const Animator& animator) { return *animator.GetTransform().Find("Arm"); }
  static std::string StateOf(const Animator& animator) { return NameOf(animator.GetCurrentAnimatorStateInfo()); }

  void Frames(int n, float dt = kStep) { EngineTest::Frames(n, dt); }

  test_support::TempDir assets_;
  std::filesystem::path oldRoot_;
  platform::Scene* scene_ = nullptr;
};

/// Lines of the capture that contain `fragment`.
inline int CountContaining(const platform::ScopedLogCapture& log, std::string_view fragment) {
  int n = 0;
  for (const std::string& line : log.Texts())
    if (line.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace animation_test
