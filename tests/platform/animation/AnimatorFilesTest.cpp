// SPDX-License-Identifier: MIT
// Controller and clip files: what a bad one reports, animators in template files, and the
// game's own controllers played on the figures they are made for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/BuiltInComponents.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "tests/platform/animation/AnimatorFixture.h"

namespace animation_test {
namespace {

using platform::AnimatorController;

// A good controller whose parts the cases below spoil one at a time.
Json GoodController() {
  // Idle loops a one-second clip that moves Arm's local x from 0 to 10; Swing has no clip. The
  // cases below rely on the positions: parameters[0] is the Bool b, parameters[1] the Int n,
  // states[0] Idle, states[1] Swing, and transitions[0] leads from Idle to Swing in 0.1 s once b
  // is set.
  return Controller(
      {Param("b", "Bool"), Param("n", "Int", 1)},
      {State("Idle", {{"clip", Clip(1.f, true, Json::array({Curve("Arm", "localPosition.x", {{0, 0}, {1, 10}})}))}}),
       State("Swing")},
      {Transition("Idle", "Swing", {Condition("b", "If")}, {{"duration", 0.1}})});
}

// A case spoils the good document or supplies raw text, and expects the message to lead with the
// path of the offending key. Loading then yields null, not a partly usable controller. The
// duration 1e39 is finite as a double but lies above the largest float, about 3.4e38, so it is
// reported as not finite.
TEST_F(AnimatorTest, AControllerFileWithErrorsNamesEachBadKeyAndIsRefusedWithoutHarm) {
  // Well-formed JSON with a bad curve property; a case below points a state at this clip to show
  // that an error in a clip refuses the controller as well.
  WriteAsset("Animators/Clips/Bad.clip.json",
             R"({"curves": [{"path": "Arm", "property": "position.x", "keys": [[0, 1]]}]})");
  struct Case {
    std::function<void(Json&)> spoil;  // of GoodController(); null: the text below instead
    std::string text;
    // One mistake can have two entries: renaming Swing to a second Idle also leaves the transition
    // without its target, and both are reported.
    std::vector<std::string> errors;  // after "Animators/Bad<i>.controller.json: "
  };
  // The reference return type matters: without it the lambda would return a copy, and edits made
  // through it would be lost.
  auto layer = [](Json& doc) -> Json& { return doc["layers"][0]; };
  const std::vector<Case> cases = {
      {nullptr, "{\"layers\": [", {"malformed JSON"}},
      {nullptr, "[1, 2]", {"the document is not a JSON object"}},
      {[](Json& d) { d["layers"] = Json::array(); }, "", {"layers: a controller needs a layer"}},
      {[&](Json& d) { layer(d)["states"][0]["speed"] = "NaN"; },
       "",
       {"layers[0].states[0].speed: \"NaN\" is not a finite number"}},
      {[&](Json& d) { layer(d)["transitions"][0]["duration"] = 1e39; },
       "",
       {"layers[0].transitions[0].duration: 1e+39 is not a finite number"}},
      {[&](Json& d) { layer(d)["transitions"][0]["duration"] = -1; },
       "",
       {"layers[0].transitions[0].duration: -1 is below 0"}},
      {[&](Json& d) { layer(d)["transitions"][0]["to"] = "Nowhere"; },
       "",
       {"layers[0].transitions[0].to: no state \"Nowhere\" in the layer"}},
      {[&](Json& d) { layer(d)["transitions"][0]["conditions"][0]["parameter"] = "Nope"; },
       "",
       {"layers[0].transitions[0].conditions[0].parameter: no parameter \"Nope\""}},
      {[&](Json& d) { layer(d)["transitions"][0]["conditions"][0]["mode"] = "Greater"; },
       "",
       {"layers[0].transitions[0].conditions[0].mode: \"Greater\" does not fit the Bool parameter \"b\""}},
      {[](Json& d) { d["parameters"][0]["type"] = "Boolean"; },
       "",
       {"parameters[0].type: unknown type \"Boolean\" (Float, Int, Bool or Trigger)"}},
      {[](Json& d) { d["parameters"][1]["default"] = 1.5; }, "", {"parameters[1].default: 1.5 is not a whole number"}},
      {[&](Json& d) { layer(d)["states"][1]["loop"] = "yes"; },
       "",
       {"layers[0].states[1].loop: expected true or false, found the string \"yes\""}},
      {[&](Json& d) { layer(d)["states"][1]["name"] = "Idle"; },
       "",
       {"layers[0].states[1].name: a second state \"Idle\"", "layers[0].transitions[0].to: no state \"Swing\""}},
      {[&](Json& d) { layer(d)["states"][1]["clip"] = "Animators/Clips/Missing.clip.json"; },
       "",
       {"layers[0].states[1].clip: the clip 'Animators/Clips/Missing.clip.json' cannot be read"}},
      {[&](Json& d) { layer(d)["states"][1]["clip"] = "Animators/Clips/Bad.clip.json"; },
       "",
       {"layers[0].states[1].clip: the clip 'Animators/Clips/Bad.clip.json' has errors"}},
      {[&](Json& d) {
         // The outer braces make an array and the inner pairs its one event object; 2 s lies
         // beyond the clip's length of 1 s.
         layer(d)["states"][0]["clip"]["events"] = {{{"time", 2}, {"function", "Hit"}}};
       },
       "",
       {"layers[0].states[0].clip.events[0].time: 2 is after the end of the clip (1 s)"}},
      {[&](Json& d) {
         layer(d)["states"][0]["clip"]["curves"][0]["keys"] = {{0, 1, 2}};
       },
       "",
       {"layers[0].states[0].clip.curves[0].keys[0]: expected [time, value]"}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // A path of its own for each case, because load results are remembered by file: a reused name
    // would bring back the first case's outcome.
    const std::string path = fmt::format("Animators/Bad{}.controller.json", i);
    SCOPED_TRACE(c.errors.front());
    Json doc = GoodController();
    if (c.spoil) c.spoil(doc);
    WriteAsset(path, c.spoil ? doc.dump() : c.text);
    platform::ScopedLogCapture log(true);
    EXPECT_EQ(AnimatorController::Load(path), nullptr);
    for (const std::string& error : c.errors)
      EXPECT_TRUE(log.Contains(platform::LogLevel::Error, path + ": " + error)) << error;
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, path + ": the animator controller is refused"));

    // An animator given it does nothing, and says so; a second load reports nothing again.
    Animator& a = Make(GoodController());
    // The animator had a good controller until now; the refused file must displace it, not leave
    // it playing.
    a.SetControllerPath(path);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Animator on 'Npc': the controller '" + path + "' is refused; the animator does nothing"));
    EXPECT_EQ(a.Controller(), nullptr);
    EXPECT_EQ(a.ControllerPath(), path);
    Frames(2);
    // Without a controller there is no parameter to set, and the call must simply have no effect.
    a.SetTrigger("b");
    EXPECT_EQ(ArmOf(a).LocalPosition().x, 0.f);
    // The file was asked for twice, by Load and by SetControllerPath, yet the refusal is logged
    // once: a failed load is remembered too.
    EXPECT_EQ(CountContaining(log, path + ": the animator controller is refused"), 1);
    platform::Destroy(a.GetGameObject());
  }
}

// Faults that can be left out without spoiling the rest are warnings: an unregistered behaviour,
// an unknown key, a curve for a child that does not exist, and a transition that nothing would set
// off. The controller still plays, and a later load of the file returns the same object.
TEST_F(AnimatorTest, WarningsLeaveTheControllerPlayableAndLoadsAreSharedByFile) {
  Json doc = GoodController();
  doc["layers"][0]["states"][1]["behaviours"] = {{{"$type", "Game.NotYetRegistered"}}, {{"$type", "Test.Recorder"}}};
  doc["layers"][0]["states"][1]["sped"] = 2;
  doc["layers"][0]["states"][0]["clip"]["curves"].push_back(Curve("Ghost", "localScale.x", {{0, 2}}));
  doc["layers"][0]["transitions"].push_back(Transition("Swing", "Idle", Json::array()));
  WriteAsset("Animators/Warned.controller.json", doc.dump());
  platform::ScopedLogCapture log(true);
  const auto controller = AnimatorController::Load("Animators/Warned.controller.json");
  ASSERT_NE(controller, nullptr);
  const std::string file = "Animators/Warned.controller.json: ";
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                           file + "layers[0].states[1].behaviours[0].$type: no behaviour class is registered as "
                                  "\"Game.NotYetRegistered\""));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, file + "layers[0].states[1].sped: no such setting"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                           file + "layers[0].transitions[1]: a transition with neither conditions nor an exit time"));
  EXPECT_FALSE(log.Contains(platform::LogLevel::Error, ""));
  // The transition added above is dropped; the one from GoodController remains.
  EXPECT_EQ(controller->layers[0].transitions.size(), 1u);
  EXPECT_EQ(AnimatorController::Load("Animators/Warned.controller.json"), controller);

  Animator& a = Make(GoodController());
  a.SetControllerPath("Animators/Warned.controller.json");
  EXPECT_EQ(a.Controller(), controller);
  EXPECT_EQ(a.GetBehaviours<Recorder>().size(), 1u);  // the unknown one is left out
  Frames(2);
  // Two frames of 0.25 s take the clip to half of its second: 10 x 0.5 = 5.
  EXPECT_NEAR(ArmOf(a).LocalPosition().x, 5.f, 1e-5f);  // the rest of the clip plays
  a.SetBool("b", true);
  // Four frames make 1 s, well past the 0.1 s transition, so Swing has taken over completely.
  Frames(4);
  // The absent child comes to light when the clip is bound to a figure, not when the file is read,
  // and is reported once however many frames play.
  EXPECT_EQ(CountContaining(log,
                            "Animator on 'Npc': the clip 'Animators/Warned.controller.json: Idle' animates "
                            "'Ghost', which is not below the animator; it is skipped"),
            1);
  EXPECT_EQ(StateOf(a), "Swing");
  EXPECT_NEAR(ArmOf(a).LocalPosition().x, 0.f, 1e-5f);  // Swing leaves the arm at its first place
}

// The child carries the name that the clip uses as its curve path, Arm. The speed of 2 differs
// from the default of 1, so reading it back shows that the file's value was applied.
constexpr const char* kWavingScene = R"({
  "objects": [
    {"id": "root", "name": "Waver",
     "components": [{"$type": "Platform.Animator", "controller": "Animators/Wave.controller.json",
                     "updateMode": "UnscaledTime", "speed": 2}]},
    {"id": "arm", "name": "Arm", "parent": "root"}
  ]})";

// The first animator has three bad values at once, to show that one does not hide the others. The
// second names a good controller but is disabled.
constexpr const char* kBrokenWaverTemplate = R"({
  "objects": [
    {"id": "root", "name": "Waver",
     "components": [{"$type": "Platform.Animator", "controller": "Animators/Missing.controller.json",
                     "updateMode": "Sideways", "speed": -1},
                    {"$type": "Platform.Animator", "controller": "Animators/Wave.controller.json", "$enabled": false}]},
    {"id": "arm", "name": "Arm", "parent": "root"}
  ]})";

TEST_F(AnimatorTest, AnimatorsInSceneAndTemplateFilesPlayTheirControllerAndAreWrittenBackAsTheyWereRead) {
  // The type name Platform.Animator in the files has to be registered before they are loaded.
  platform::RegisterBuiltInComponents();
  WriteAsset("Animators/Wave.controller.json", GoodController().dump());
  WriteAsset("Scenes/Waving.scene.json", kWavingScene);
  WriteAsset("Resources/BrokenWaver.prefab.json", kBrokenWaverTemplate);

  platform::SceneManager::LoadScene("Waving");  // in place of the fixture's scene
  Frames(1);
  platform::Scene* waving = platform::SceneManager::GetSceneByName("Waving");
  ASSERT_NE(waving, nullptr);
  platform::GameObject& waver = *waving->Find("Waver");
  auto* a = waver.GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Controller(), AnimatorController::Load("Animators/Wave.controller.json"));
  EXPECT_EQ(a->UpdateMode(), platform::AnimatorUpdateMode::UnscaledTime);
  EXPECT_FLOAT_EQ(a->Speed(), 2.f);
  // Stops scaled time, so progress in the next frame must come from unscaled time.
  platform::Time::SetTimeScale(0.f);
  const float before = a->GetCurrentAnimatorStateInfo().normalizedTime;
  Frames(1);
  const float now = a->GetCurrentAnimatorStateInfo().normalizedTime;
  // A frame of 0.25 s at speed 2 covers 0.5 s, half of the one-second clip.
  EXPECT_FLOAT_EQ(now - before, 0.5f);  // a frame of real time, twice as fast
  // The normalised time keeps counting past 1 on a looping clip, so its fraction gives the
  // position: 1.25 would mean x = 2.5.
  EXPECT_NEAR(ArmOf(*a).LocalPosition().x, 10.f * std::fmod(now, 1.f), 1e-4f);

  const Json written = platform::TypedJson::ToJson(*a);
  EXPECT_EQ(written["controller"], "Animators/Wave.controller.json");
  EXPECT_EQ(written["updateMode"], "UnscaledTime");
  platform::GameObject& copy = platform::Templates::Instantiate(waver);
  auto* copied = copy.GetComponent<Animator>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Controller(), a->Controller());
  EXPECT_EQ(platform::TypedJson::ToJson(*copied), written);

  platform::ScopedLogCapture log(true);
  platform::GameObject& broken = platform::Templates::Instantiate("BrokenWaver", *waving);
  const auto animators = broken.GetComponents<Animator>();
  ASSERT_EQ(animators.size(), 2u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                           "Animators/Missing.controller.json: the animator controller "
                           "cannot be read"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                           "Animator on 'Waver': the controller "
                           "'Animators/Missing.controller.json' is refused"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "\"Sideways\" is not a name of Platform.AnimatorUpdateMode"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Animator on 'Waver': speed -1 is refused"));
  // A controller that cannot be read does not erase the setting; the path is still written back.
  EXPECT_EQ(platform::TypedJson::ToJson(*animators[0])["controller"], "Animators/Missing.controller.json");
  EXPECT_FLOAT_EQ(animators[0]->Speed(), 1.f);
  EXPECT_FALSE(animators[1]->Enabled());
  // Puts the time scale back; at 0 an animator on scaled time would stand still even when enabled.
  platform::Time::SetTimeScale(1.f);
  Frames(4);
  EXPECT_EQ(ArmOf(*animators[1]).LocalPosition().x, 0.f);  // the disabled one wrote nothing
}

// ---- The game's controllers ---------------------------------------------------------------

/// Reports as the game's attack behaviour does: 0 on enter, the normalised time on each
/// update, 1 on exit.
class AttackProgress : public platform::StateMachineBehaviour {
 public:
  // Static because the behaviour objects are created from the registered type and the test holds
  // none of them. The list outlives a test, so it is cleared before use.
  static inline std::vector<float> reports;
  void OnStateEnter(Animator&, const platform::AnimatorStateInfo&, int) override { reports.push_back(0.f); }
  void OnStateUpdate(Animator&, const platform::AnimatorStateInfo& s, int) override {
    reports.push_back(s.normalizedTime);
  }
  void OnStateExit(Animator&, const platform::AnimatorStateInfo&, int) override { reports.push_back(1.f); }
};

class HitReaction : public platform::StateMachineBehaviour {
 public:
  static inline std::vector<std::string> heard;
  void OnStateEnter(Animator&, const platform::AnimatorStateInfo&, int) override { heard.push_back("enter"); }
  void OnStateExit(Animator&, const platform::AnimatorStateInfo&, int) override { heard.push_back("exit"); }
};

class GameControllers : public AnimatorTest {
 protected:
  void SetUp() override {
    AnimatorTest::SetUp();
    platform::Assets::SetRoot(oldRoot_);  // the game's own assets
    // Registered before a controller is loaded: a behaviour whose class is unknown at that point
    // is left out with a warning, and nothing would be recorded.
    platform::StateMachineBehaviours::Register<AttackProgress>("AttackFinishedAnimatorBehavior");
    platform::StateMachineBehaviours::Register<HitReaction>("AnimatorBehaviours.HitReactionAnimatorBehaviour");
    AttackProgress::reports.clear();
    HitReaction::heard.clear();
  }

  /// A figure with the named children, and its animator playing the controller at `path`.
  Animator& Figure(const std::string& path, const std::vector<std::string>& parts) {
    // The parts exist before the controller is set and hang directly below the root, where a curve
    // path of a bare name finds them. A missing part would add a warning to the log that the tests
    // expect to be empty.
    platform::GameObject& root = scene_->CreateGameObject("Figure");
    for (const std::string& part : parts)
      scene_->CreateGameObject(part).GetTransform().SetParent(&root.GetTransform(), false);
    Animator& a = root.AddComponent<Animator>();
    a.SetControllerPath(path);
    return a;
  }

  // Compares the state name alone; callers that need a settled state also check IsInTransition.
  static bool Playing(const Animator& a, const char* state) { return a.GetCurrentAnimatorStateInfo().IsName(state); }
};

TEST_F(GameControllers, TheCharacterRunsAttacksWithEitherVariantAndReactsToHits) {
  platform::ScopedLogCapture log(true);
  Animator& a = Figure("Animators/Npc.controller.json", {"Torso", "Head", "ArmL", "ArmR", "LegL", "LegR"});
  ASSERT_NE(a.Controller(), nullptr);
  // gtest evaluates the streamed message just when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();  // loads, binds and plays without a word
  const float dt = 1.f / 60.f;
  // Gives up after 240 frames of 1/60 s, that is 4 s, so a state that is not reached fails the
  // test instead of hanging it.
  auto until = [&](auto done) { return engine().RunUntil(done, 240, dt); };
  platform::Transform& leg = *a.GetTransform().Find("LegL");

  Frames(2, dt);
  EXPECT_TRUE(Playing(a, "Idle"));
  a.SetBool("IsRunning", true);
  ASSERT_TRUE(until([&] { return Playing(a, "Run") && !a.IsInTransition(); }));
  const glm::quat stride = leg.LocalRotation();
  Frames(9, dt);
  // For unit quaternions the absolute dot product is the cosine of half the angle between them;
  // abs is needed because q and -q are the same rotation. Below 0.999 means that the leg has
  // turned by more than about 5 degrees in 0.15 s.
  EXPECT_LT(std::abs(glm::dot(stride, leg.LocalRotation())), 0.999f);  // the legs swing

  for (int variant : {2, 1}) {
    SCOPED_TRACE(variant);
    AttackProgress::reports.clear();
    // Set before the trigger, so the variant is in place when the next frame chooses the
    // transition.
    a.SetInteger("AttackActionType", variant);
    a.SetTrigger(Animator::StringToHash("PerformAttack"));
    Frames(1, dt);
    EXPECT_TRUE(Playing(a, variant == 1 ? "Attack1" : "Attack2"));
    ASSERT_TRUE(until([&] { return Playing(a, "Run") && !a.IsInTransition(); }));  // back through Idle
    const auto& r = AttackProgress::reports;
    // Enter and exit account for two reports, so at least 48 updates are required, about 0.8 s at
    // 60 frames a second.
    ASSERT_GE(r.size(), 50u);
    EXPECT_EQ(r.front(), 0.f);
    EXPECT_EQ(r.back(), 1.f);
    // The fixed 0 and 1 at the ends are left out: the last update may lie past 1, as in 0.99,
    // 1.01, 1, and then the full list is not sorted.
    EXPECT_TRUE(std::is_sorted(r.begin() + 1, r.end() - 1));
    EXPECT_GE(r[r.size() - 2], 1.f);  // it played to the end
  }

  a.SetTrigger("PreformHitReaction");
  Frames(1, dt);
  EXPECT_TRUE(Playing(a, "HitReaction"));
  EXPECT_EQ(HitReaction::heard, std::vector<std::string>{"enter"});
  // Waits for the second report, not for a fixed number of frames, so the clip's length may change
  // within the 4 s limit.
  ASSERT_TRUE(until([&] { return HitReaction::heard.size() == 2; }));
  EXPECT_EQ(HitReaction::heard.back(), "exit");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameControllers, ThePreviewTurnsItsPivotOnceWhenShown) {
  platform::ScopedLogCapture log(true);
  Animator& a = Figure("Animators/SkinPreview.controller.json", {"Pivot"});
  platform::Transform& pivot = *a.GetTransform().Find("Pivot");
  Frames(10);
  EXPECT_TRUE(Playing(a, "Idle"));
  // glm's constructor takes w first, so this is the identity rotation: ten frames in Idle must
  // leave the pivot unturned.
  EXPECT_EQ(pivot.LocalRotation(), glm::quat(1, 0, 0, 0));
  a.SetTrigger("Show");
  Frames(1);  // Show begins at its start
  EXPECT_TRUE(Playing(a, "Show"));
  Frames(1);
  EXPECT_GT(std::abs(pivot.LocalEulerAngles().y - 0.f), 10.f);
  ASSERT_TRUE(engine().RunUntil([&] { return Playing(a, "Idle"); }, 20, kStep));
  // A full turn of 360 degrees gives w = cos(180 degrees) = -1, the same rotation as the identity
  // with w = 1; the absolute value accepts both.
  EXPECT_NEAR(std::abs(glm::dot(pivot.LocalRotation(), glm::quat(1, 0, 0, 0))), 1.f, 1e-5f);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace animation_test
