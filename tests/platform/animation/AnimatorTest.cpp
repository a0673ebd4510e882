// SPDX-License-Identifier: MIT
// Animators played by the engine's frames: parameters, transitions and their exit times,
// cross-fades, behaviour callbacks and what they may do, clip events, the two clocks, and
// animators that are switched off.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "tests/platform/animation/AnimatorFixture.h"

namespace animation_test {
namespace {

using platform::AnimatorUpdateMode;

// The arm's x from 0 to 10 over a pass of 1 s.
const Json kArmSweep = Json::array({Curve("Arm", "localPosition.x", {{0, 0}, {1, 10}})});

// The absolute dot product of two unit quaternions is the cosine of half the angle between them,
// and taking it absolute lets q and -q, the same rotation, compare equal. A tolerance of 1e-5 on
// that cosine lets through a difference of about half a degree.
void ExpectRotation(const glm::quat& actual, const glm::vec3& degrees) {
  const glm::quat expected = platform::Transform::EulerToQuat(degrees);
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.f, 1e-5f)
      << "expected Euler " << degrees.x << ", " << degrees.y << ", " << degrees.z;
}

TEST_F(AnimatorTest, ParametersAreSetAndReadByNameOrHashAndMistakesAreLoggedOnce) {
  Animator& a = Make(Controller(
      {Param("Flag", "Bool", true), Param("Count", "Int", 3), Param("Level", "Float", 0.5), Param("Go", "Trigger")},
      {State("Idle")}, Json::array()));
  const int count = Animator::StringToHash("Count");
  // The name is put together at run time, so equal hashes must come from the characters and not
  // from a shared literal. The next check shows that case counts.
  EXPECT_EQ(count, Animator::StringToHash(std::string("Co") + "unt"));
  EXPECT_NE(count, Animator::StringToHash("count"));
  EXPECT_TRUE(a.GetBool("Flag"));
  EXPECT_EQ(a.GetInteger(count), 3);
  EXPECT_FLOAT_EQ(a.GetFloat("Level"), 0.5f);
  // "Go" was declared without a default and starts unset. GetBool reads triggers as well as Bools,
  // and the trigger checks in these tests rely on that.
  EXPECT_FALSE(a.GetBool("Go"));

  a.SetInteger(count, 7);
  EXPECT_EQ(a.GetInteger("Count"), 7);
  a.SetFloat("Level", 2.5f);
  EXPECT_FLOAT_EQ(a.GetFloat(Animator::StringToHash("Level")), 2.5f);
  a.SetBool(Animator::StringToHash("Flag"), false);
  EXPECT_FALSE(a.GetBool("Flag"));
  a.SetTrigger("Go");
  EXPECT_TRUE(a.GetBool(Animator::StringToHash("Go")));
  a.ResetTrigger(Animator::StringToHash("Go"));
  EXPECT_FALSE(a.GetBool("Go"));

  platform::ScopedLogCapture log(true);
  // Each entry pairs a wrong call with the fragment it must log. The first three go by name, with
  // a wrong type or an unknown name; the last goes by hash, so the message can give the number
  // alone.
  const std::vector<std::pair<std::function<void()>, std::string>> mistakes = {
      {[&] { a.SetFloat("Count", 1.f); }, "Animator on 'Npc': the parameter 'Count' is of type Int, not Float"},
      {[&] { a.SetTrigger("Flag"); }, "the parameter 'Flag' is of type Bool, not Trigger"},
      {[&] { a.SetBool("Missing", true); }, "the controller has no Bool parameter 'Missing'"},
      {[&] { a.SetInteger(12345, 1); }, "the controller has no Int parameter with hash 12345"},
  };
  // Each mistake is made twice but must appear once, so that a script repeating it every frame
  // doesn't flood the log.
  for (const auto& [call, logged] : mistakes) {
    SCOPED_TRACE(logged);
    call();
    call();
    EXPECT_EQ(CountContaining(log, logged), 1);
  }
  // The refused setters changed nothing: SetFloat left Count at 7, and SetTrigger didn't turn the
  // Bool Flag back to true.
  EXPECT_EQ(a.GetInteger("Count"), 7);
  EXPECT_FALSE(a.GetBool("Flag"));
  // Reads that can't be answered give the zero of the type asked for. Count holds 7, yet reads as
  // false through GetBool, because its type is Int and no conversion takes place.
  EXPECT_EQ(a.GetInteger("Missing"), 0);
  EXPECT_FALSE(a.GetBool("Count"));
  EXPECT_EQ(a.GetFloat("Flag"), 0.f);
}

TEST_F(AnimatorTest, EachConditionModeDecidesTheTransitionAndATakenOneConsumesItsTriggers) {
  struct Case {
    Json condition;
    std::function<void(Animator&)> set;
    bool taken;
  };
  // Leaves the parameters at their defaults, so "b" reads false and "t" is unset.
  auto nothing = [](Animator&) {};
  // The comparisons are tried at the threshold as well as beyond it, since Greater and Less are
  // strict: with a threshold of 2, the value 3 passes Greater and 2 passes neither.
  const std::vector<Case> cases = {
      {Condition("b", "If"), [](Animator& a) { a.SetBool("b", true); }, true},
      {Condition("b", "If"), nothing, false},
      {Condition("b", "IfNot"), nothing, true},
      {Condition("b", "IfNot"), [](Animator& a) { a.SetBool("b", true); }, false},
      {Condition("i", "Greater", 2), [](Animator& a) { a.SetInteger("i", 3); }, true},
      {Condition("i", "Greater", 2), [](Animator& a) { a.SetInteger("i", 2); }, false},
      {Condition("i", "Less", 2), [](Animator& a) { a.SetInteger("i", 1); }, true},
      {Condition("i", "Less", 2), [](Animator& a) { a.SetInteger("i", 2); }, false},
      {Condition("i", "Equals", 2), [](Animator& a) { a.SetInteger("i", 2); }, true},
      {Condition("i", "Equals", 2), [](Animator& a) { a.SetInteger("i", 3); }, false},
      {Condition("i", "NotEqual", 2), [](Animator& a) { a.SetInteger("i", 3); }, true},
      {Condition("i", "NotEqual", 2), [](Animator& a) { a.SetInteger("i", 2); }, false},
      {Condition("f", "Greater", 0.5), [](Animator& a) { a.SetFloat("f", 0.75f); }, true},
      {Condition("f", "Greater", 0.5), [](Animator& a) { a.SetFloat("f", 0.5f); }, false},
      {Condition("f", "Less", 0.5), [](Animator& a) { a.SetFloat("f", 0.25f); }, true},
      {Condition("f", "Less", 0.5), [](Animator& a) { a.SetFloat("f", 0.5f); }, false},
      {Condition("t", "If"), [](Animator& a) { a.SetTrigger("t"); }, true},
      {Condition("t", "If"), nothing, false},
  };
  const Json parameters = {Param("b", "Bool"), Param("i", "Int"), Param("f", "Float"), Param("t", "Trigger"),
                           Param("other", "Trigger")};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition.dump() + (c.taken ? " taken" : " not taken"));
    Animator& a = Make(Controller(parameters, {State("Start"), State("End")},
                                  {Transition("Start", "End", Json::array({c.condition}))}));
    // Set in every case, though no condition names it, to show that a taken transition consumes
    // the triggers in its own conditions and leaves others alone.
    a.SetTrigger("other");
    c.set(a);
    Frames(1);
    EXPECT_EQ(StateOf(a), c.taken ? "End" : "Start");
    EXPECT_FALSE(a.GetBool("t"));     // consumed when taken, never set otherwise
    EXPECT_TRUE(a.GetBool("other"));  // a trigger no taken transition names stays set
  }

  // A trigger whose transition is held back by another condition waits for it.
  Animator& a = Make(Controller(parameters, {State("Start"), State("End")},
                                {Transition("Start", "End", {Condition("t", "If"), Condition("i", "Equals", 1)})}));
  // Both conditions must hold in the same frame. "i" is still 0, so the set trigger has to survive
  // three frames of failed checks and then be used up by the frame that sees "i" at 1.
  a.SetTrigger("t");
  Frames(3);
  EXPECT_EQ(StateOf(a), "Start");
  EXPECT_TRUE(a.GetBool("t"));
  a.SetInteger("i", 1);
  Frames(1);
  EXPECT_EQ(StateOf(a), "End");
  EXPECT_FALSE(a.GetBool("t"));

  // From "Any State" into the state that plays: only when the transition may restart it.
  for (bool toSelf : {false, true}) {
    SCOPED_TRACE(toSelf ? "may restart" : "may not restart");
    Animator& s =
        Make(Controller({Param("t", "Trigger")}, {State("S", {{"clip", Clip(1.f, true, kArmSweep)}})},
                        {Transition("Any State", "S", {Condition("t", "If")}, {{"canTransitionToSelf", toSelf}})}));
    Frames(2);
    s.SetTrigger("t");
    Frames(1);
    // Two frames bring S to 0.5, and the third advances it to 0.75 before transitions are looked
    // at. A restart therefore shows 0, as the entered state gets no time in that frame, while a
    // refused one shows 0.75 and keeps its trigger.
    EXPECT_FLOAT_EQ(s.GetCurrentAnimatorStateInfo().normalizedTime, toSelf ? 0.f : 0.75f);
    EXPECT_EQ(s.GetBool("t"), !toSelf);
  }
}

TEST_F(AnimatorTest, ExitTimesComeRoundEachPassOfALoopAndStayPassedWhenTheStateHolds) {
  struct Case {
    std::string what;
    bool loop;
    float exitTime;
    int conditionAfterFrame;  // b is set after this frame; -1: the transition has no condition
    int firesAtFrame;         // the frame after which the state is "Next"; -1: never (in 16)
  };
  // With 0.25 a frame, an exit time of 0.5 is passed at frame 2 and, in a loop, again at 1.5,
  // frame 6, which is where a condition set after frame 3 takes effect. An exit time of 1.5 is
  // passed at frame 6 and doesn't come round, so a condition set just after that frame is too
  // late. Without a loop a passed exit time stays passed, so the condition set after frame 6 fires
  // at 7.
  const std::vector<Case> cases = {
      {"loop, no condition", true, 0.5f, -1, 2},
      {"loop, condition late: the next pass", true, 0.5f, 3, 6},
      {"loop, exit time above 1 is passed once", true, 1.5f, 6, -1},
      {"loop, exit time above 1", true, 1.5f, -1, 6},
      {"no loop, at the end", false, 1.f, -1, 4},
      {"no loop, condition after the exit time", false, 0.5f, 6, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With an empty list the exit time alone decides.
    Json conditions = c.conditionAfterFrame < 0 ? Json::array() : Json::array({Condition("b", "If")});
    Animator& a =
        Make(Controller({Param("b", "Bool")}, {State("S", {{"clip", Clip(1.f, c.loop, kArmSweep)}}), State("Next")},
                        {Transition("S", "Next", conditions, {{"hasExitTime", true}, {"exitTime", c.exitTime}})}));
    int fired = -1;
    // Sixteen frames are four passes of the clip, enough for an exit time that comes round to show
    // itself. The state is read before "b" is set, so the condition can count from the next frame
    // at the earliest.
    for (int frame = 1; frame <= 16 && fired < 0; ++frame) {
      Frames(1);
      if (StateOf(a) == "Next") fired = frame;
      if (frame == c.conditionAfterFrame) a.SetBool("b", true);
    }
    EXPECT_EQ(fired, c.firesAtFrame);
    platform::Destroy(a.GetGameObject());
  }
}

TEST_F(AnimatorTest, ACrossFadeWritesTheBlendOfBothPosesByItsProgress) {
  // Single-key curves hold one value, so anything that moves during the fade is the blend itself.
  // The two clips share x and the rotation, z belongs to Start's alone, the scale to End's alone,
  // and y to neither. The rotation is named localEulerAngles in one and localRotation in the
  // other, and both must reach the same blend.
  const Json a = Clip(1.f, true,
                      {Curve("Arm", "localPosition.x", {{0, 0}}), Curve("Arm", "localEulerAngles.y", {{0, 0}}),
                       Curve("Arm", "localPosition.z", {{0, 4}})});
  const Json b = Clip(1.f, true,
                      {Curve("Arm", "localPosition.x", {{0, 10}}), Curve("Arm", "localRotation.y", {{0, 90}}),
                       Curve("Arm", "localScale.y", {{0, 2}})});
  Animator& animator =
      Make(Controller({Param("go", "Trigger")}, {State("Start", {{"clip", a}}), State("End", {{"clip", b}})},
                      {Transition("Start", "End", {Condition("go", "If")}, {{"duration", 0.5}})}));
  platform::Transform& arm = ArmOf(animator);
  Frames(1);
  EXPECT_EQ(arm.LocalPosition(), glm::vec3(0.f, 1.5f, 4.f));
  animator.SetTrigger("go");
  Frames(1);  // the cross-fade begins: nothing of End yet
  EXPECT_TRUE(animator.IsInTransition());
  // The current state is already the destination when the fade begins, even while the pose is
  // still wholly that of Start.
  EXPECT_EQ(StateOf(animator), "End");
  EXPECT_EQ(arm.LocalPosition(), glm::vec3(0.f, 1.5f, 4.f));

  // A fade of 0.5 lasts two frames of 0.25, so this one has a weight of one half: x is midway from
  // 0 to 10, z from 4 to 0, the scale from 1 to 2, and the turn from 0 to 90 degrees.
  Frames(1);  // halfway
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_NEAR(arm.LocalPosition().x, 5.f, 1e-5f);
  EXPECT_FLOAT_EQ(arm.LocalPosition().y, 1.5f);    // animated by neither: left alone
  EXPECT_NEAR(arm.LocalPosition().z, 2.f, 1e-5f);  // only Start's: towards its first value
  EXPECT_NEAR(arm.LocalScale().y, 1.5f, 1e-5f);    // only End's: from its first value
  ExpectRotation(arm.LocalRotation(), {0.f, 45.f, 0.f});

  Frames(1);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_EQ(arm.LocalPosition(), glm::vec3(10.f, 1.5f, 0.f));
  EXPECT_EQ(arm.LocalScale(), glm::vec3(1.f, 2.f, 1.f));
  ExpectRotation(arm.LocalRotation(), {0.f, 90.f, 0.f});

  // From now on End alone writes, and only what its clip animates.
  arm.SetLocalPosition({10.f, 1.5f, 7.f});
  // The z of 7 set by hand would be overwritten if Start's curve, or the value it faded towards,
  // were still being applied.
  Frames(1);
  EXPECT_EQ(arm.LocalPosition(), glm::vec3(10.f, 1.5f, 7.f));
}

// Idle -> Swing on "go" with a cross-fade of one frame; Swing -> Idle at its end, at once.
Json SwingController(Json swingBehaviours = Json::array({{{"$type", "Test.Recorder"}}})) {
  // No transition leads to Other, so it is reached through Play alone, and "b" is in no condition,
  // so setting it moves nothing. Passing swingBehaviours replaces the Recorder of Swing but leaves
  // those of Idle and Other.
  return Controller(
      {Param("go", "Trigger"), Param("b", "Bool")},
      {State("Idle", {{"behaviours", Json::array({{{"$type", "Test.Recorder"}}})}}),
       State("Swing", {{"clip", Clip(1.f, false, kArmSweep)}, {"behaviours", std::move(swingBehaviours)}}),
       State("Other", {{"behaviours", Json::array({{{"$type", "Test.Recorder"}}})}})},
      {Transition("Idle", "Swing", {Condition("go", "If")}, {{"duration", kStep}}),
       Transition("Swing", "Idle", Json::array(), {{"hasExitTime", true}, {"exitTime", 1}})});
}

TEST_F(AnimatorTest, BehavioursHearEnterUpdatesAndExitInOrderWithTheirStatesNormalisedTimes) {
  Animator& a = Make(SwingController());
  // Three states name the type, and each gets an instance of its own.
  ASSERT_EQ(a.GetBehaviours<Recorder>().size(), 3u);
  Frames(1);
  a.SetTrigger("go");
  Frames(2);
  // One frame of 1 s: the swing passes its end and leaves in the same update.
  engine().Step(1.f);
  // With a cross-fade the new state is entered first and the old one exits when the fade ends;
  // without one the exit comes first. Swing reports 0.25 + 1 = 1.25, as the time of a clip that
  // doesn't loop isn't clamped at 1. The 0.25 left over isn't handed on: Idle is entered at 0 and
  // gets no update in that frame.
  const std::vector<std::string> expected = {
      "enter Idle 0",      "update Idle 0.25",                     // the default state's first frame
      "update Idle 0.5",   "enter Swing 0",                        // the cross-fade begins
      "update Idle 0.75",  "update Swing 0.25", "exit Idle 0.75",  // ... and ends
      "update Swing 1.25", "exit Swing 1.25",   "enter Idle 0",    // the big frame
  };
  EXPECT_EQ(g_heard, expected);
  EXPECT_EQ(StateOf(a), "Idle");
}

/// Does what the test asks of it when its state is entered.
class Actor : public platform::StateMachineBehaviour {
 public:
  // Static because the animator creates the instances from the document, leaving the test no
  // object to configure. It must hold a callable whenever an Actor state is entered, since calling
  // an empty std::function throws.
  static inline std::function<void(Animator&)> onEnter;
  void OnStateEnter(Animator& a, const platform::AnimatorStateInfo&, int) override { onEnter(a); }
};

TEST_F(AnimatorTest, BehavioursMaySetPlayDisableDestroyOrThrowAndTheAnimatorCarriesOn) {
  platform::StateMachineBehaviours::Register<Actor>("Test.Actor");
  // `act` runs inside Swing's OnStateEnter and `check` two frames later. The check takes a Ref
  // because the animator may be gone by then.
  struct Case {
    std::string what;
    std::function<void(Animator&)> act;
    std::function<void(platform::Ref<Animator>, const platform::ScopedLogCapture&)> check;
  };
  const std::vector<Case> cases = {
      {"throws", [](Animator&) { throw std::runtime_error("boom"); },
       [](platform::Ref<Animator> a, const platform::ScopedLogCapture& log) {
         EXPECT_TRUE(
             log.Contains(platform::LogLevel::Error, "Animator on 'Npc': OnStateEnter of state 'Swing' threw: boom"));
         EXPECT_EQ(g_heard.front(), "enter Swing 0");  // the next behaviour still heard it
         // Swing went on playing after the exception: two frames of 0.25 put the sweep from 0 to
         // 10 at 5.
         EXPECT_NEAR(ArmOf(*a).LocalPosition().x, 5.f, 1e-5f);
       }},
      {"sets a parameter and plays another state",
       [](Animator& a) {
         a.SetBool("b", true);
         a.Play("Other");
       },
       [](platform::Ref<Animator> a, const platform::ScopedLogCapture&) {
         EXPECT_TRUE(a->GetBool("b"));
         EXPECT_EQ(StateOf(*a), "Other");
         // Play waited for the frame's callbacks, then left Idle and Swing.
         EXPECT_EQ(g_heard,
                   (std::vector<std::string>{"enter Swing 0", "exit Idle 0.5", "exit Swing 0", "enter Other 0"}));
       }},
      {"disables the animator", [](Animator& a) { a.SetEnabled(false); },
       [](platform::Ref<Animator> a, const platform::ScopedLogCapture&) {
         EXPECT_FALSE(a->Enabled());
         // Swing had been entered but not advanced, and the two frames that followed added no time
         // and moved no arm.
         EXPECT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.f);
         EXPECT_EQ(ArmOf(*a).LocalPosition().x, 0.f);
       }},
      {"destroys its object", [](Animator& a) { platform::Destroy(a.GetGameObject()); },
       [](platform::Ref<Animator> a, const platform::ScopedLogCapture&) { EXPECT_FALSE(a.IsValid()); }},
      {"destroys its object at once",
       [](Animator& a) {
         // Flushing here destroys the animator while its own callback is still running, so on
         // return it must stop without touching its members.
         platform::Destroy(a.GetGameObject());
         platform::Engine::Current().FlushDestroys();
       },
       [](platform::Ref<Animator> a, const platform::ScopedLogCapture&) {
         EXPECT_FALSE(a.IsValid());
         // The behaviour after the one that destroyed it never heard of Swing.
         EXPECT_EQ(g_heard, std::vector<std::string>{"update Idle 0.5"});
       }},
      {"takes the controller away", [](Animator& a) { a.SetController(nullptr); },
       [](platform::Ref<Animator> a, const platform::ScopedLogCapture&) {
         EXPECT_EQ(a->Controller(), nullptr);
         // The Recorder listed after the Actor still hears the entry, but with the controller gone
         // neither Idle nor Swing hears an exit.
         EXPECT_EQ(g_heard, std::vector<std::string>{"enter Swing 0"});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Actor::onEnter = c.act;
    // The Actor comes first, so what the Recorder hears of Swing's entry tells whether the rest of
    // the list ran after the Actor's deed.
    Animator& a = Make(SwingController({{{"$type", "Test.Actor"}}, {{"$type", "Test.Recorder"}}}));
    const platform::Ref<Animator> ref(&a);
    Frames(1);
    a.SetTrigger("go");
    platform::ScopedLogCapture log(true);
    // Drops what Idle reported in the first frame, so that the checks see just the frame in which
    // the Actor acts and those after it.
    g_heard.clear();
    Frames(1);  // Swing is entered
    // The deed belongs to one entry; a later one must find a callable that does nothing.
    Actor::onEnter = [](Animator&) {};
    Frames(2);
    // Updates are dropped to keep the expected lists short, except when the animator is gone: the
    // case that destroys at once expects Idle's last update to be there.
    if (ref) std::erase_if(g_heard, [](const std::string& s) { return s.rfind("update", 0) == 0; });
    c.check(ref, log);
    if (ref) platform::Destroy(ref->GetGameObject());
    // Destroy is deferred, so a frame is run to carry it out before the next case builds its own
    // "Npc".
    Frames(1);
  }
}

/// Answers clip events.
class Listener : public platform::Component {
 public:
  std::vector<std::string> heard;
  // Joins string, int and float without separators, and a parameter the event leaves out counts as
  // empty or zero: "b" with the float 1.5 becomes "b01.5".
  void Tick(const platform::AnimationEvent& e) {
    heard.push_back(fmt::format("{}{}{}", e.stringParameter, e.intParameter, e.floatParameter));
  }
  // Takes no event, which shows that handlers of either signature can be registered.
  void Ping() { heard.push_back("ping"); }
};

TEST_F(AnimatorTest, ClipEventsFireOncePerPassOnTheObjectsComponents) {
  // A local static is initialised once per process, so running the test again in the same process
  // doesn't register the handlers twice.
  static const bool registered = [] {
    platform::AnimationEvents::Register<Listener>("Tick", &Listener::Tick);
    platform::AnimationEvents::Register<Listener>("Ping", &Listener::Ping);
    return true;
  }();
  ASSERT_TRUE(registered);
  const Json events = {{{"time", 0}, {"function", "Tick"}, {"string", "a"}, {"int", 0}},
                       {{"time", 0.5}, {"function", "Tick"}, {"string", "b"}, {"float", 1.5}},
                       {{"time", 0.75}, {"function", "Ping"}},
                       {{"time", 0.75}, {"function", "Nobody"}}};
  struct Case {
    bool loop;
    std::vector<std::string> heard;  // after 8 frames of kStep, then one of 2 s
  };
  const std::vector<Case> cases = {
      {true,
       {"a00", "b01.5", "ping", "a00", "b01.5", "ping", "a00",  // three passes begun in 2 s
        "b01.5", "ping", "a00", "b01.5", "ping", "a00"}},       // two more passes in one frame
      {false, {"a00", "b01.5", "ping"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loop ? "loop" : "once");
    platform::ScopedLogCapture log(true);
    Animator& a =
        Make(Controller(Json::array(), {State("S", {{"clip", Clip(1.f, c.loop, kArmSweep, events)}})}, Json::array()));
    // Added before the first frame, since the event at time 0 fires in that frame and would
    // otherwise find no listener.
    auto& listener = a.GetGameObject().AddComponent<Listener>();
    Frames(8);
    // One step takes the loop from 2 to 4 s, and the events it passes must fire in time order:
    // 2.5, 2.75, 3, 3.5, 3.75 and 4.
    engine().Step(2.f);
    EXPECT_EQ(listener.heard, c.heard);
    // The loop passes "Nobody" four times but logs it once. The second case has an animator of its
    // own and must log it again, so the memory of what was logged doesn't outlive the animator.
    EXPECT_EQ(CountContaining(log, "Animator on 'Npc': no component answers the clip event 'Nobody'"), 1);
    platform::Destroy(a.GetGameObject());
  }
}

TEST_F(AnimatorTest, NormalAnimatorsFollowTheGameClockAndUnscaledOnesTheRealOne) {
  struct Case {
    AnimatorUpdateMode mode;
    float timeScale;
    float speed;
    float normalizedTime;  // after 4 frames of kStep, of a pass of 2 s
  };
  // Four frames are 1 s, half of the 2 s pass, multiplied by the speed and, in Normal mode alone,
  // by the time scale. Unscaled at speed 0.5 gives 0.25 whatever the scale; Normal at scale 0.5
  // and speed 2 comes back to 0.5.
  const std::vector<Case> cases = {
      {AnimatorUpdateMode::Normal, 1.f, 1.f, 0.5f},       {AnimatorUpdateMode::Normal, 0.f, 1.f, 0.f},
      {AnimatorUpdateMode::UnscaledTime, 0.f, 1.f, 0.5f}, {AnimatorUpdateMode::UnscaledTime, 0.5f, 0.5f, 0.25f},
      {AnimatorUpdateMode::Normal, 0.5f, 2.f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} at time scale {}, speed {}",
                             c.mode == AnimatorUpdateMode::Normal ? "Normal" : "UnscaledTime", c.timeScale, c.speed));
    platform::Time::SetTimeScale(c.timeScale);
    Animator& a = Make(Controller(Json::array(), {State("S", {{"clip", Clip(2.f, true, kArmSweep)}})}, Json::array()));
    a.SetUpdateMode(c.mode);
    a.SetSpeed(c.speed);
    Frames(4);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().normalizedTime, c.normalizedTime);
    // Curve keys are in seconds, not in fractions of the clip: the sweep reaches 10 at 1 s, which
    // is 0.5 of this 2 s pass, hence the factor 20. Past its last key the curve holds 10.
    EXPECT_NEAR(ArmOf(a).LocalPosition().x, std::min(10.f, 20.f * c.normalizedTime), 1e-4f);
    platform::Destroy(a.GetGameObject());
  }
}

TEST_F(AnimatorTest, AnAnimatorThatIsOffOrOnAnInactiveObjectNeitherAdvancesNorWrites) {
  struct Case {
    std::string what;
    std::function<void(Animator&, bool on)> turn;
  };
  const std::vector<Case> cases = {
      {"disabled", [](Animator& a, bool on) { a.SetEnabled(on); }},
      {"object inactive", [](Animator& a, bool on) { a.GetGameObject().SetActive(on); }},
      {"parent inactive",
       [](Animator& a, bool on) {
         // Called once to switch off and once to switch on, so the parent is made on the first
         // call and reused on the second.
         if (!a.GetTransform().Parent()) {
           auto& parent = a.GetGameObject().GetScene().CreateGameObject("Parent");
           a.GetTransform().SetParent(&parent.GetTransform(), false);
         }
         a.GetTransform().Parent()->GetGameObject().SetActive(on);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Animator& a = Make(Controller(
        Json::array(),
        {State("S", {{"clip", Clip(1.f, false, kArmSweep)}, {"behaviours", {{{"$type", "Test.Recorder"}}}}})},
        Json::array()));
    // A value the sweep would not give at its start, where x is 0, so that even a single write at
    // time 0 would show.
    ArmOf(a).SetLocalPosition({3.f, 0.f, 0.f});
    c.turn(a, false);
    g_heard.clear();
    Frames(4);
    // Calls the animator directly, to show that the refusal lies in Advance itself and not just in
    // the frame's choice of whom to call.
    a.Advance(kStep);  // as the frame would: nothing
    EXPECT_EQ(ArmOf(a).LocalPosition().x, 3.f);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.f);
    EXPECT_TRUE(g_heard.empty());
    c.turn(a, true);
    Frames(2);
    // The time spent switched off isn't made up: the state is entered now, at 0, and two frames
    // bring it to 0.5, where the sweep gives 5.
    EXPECT_FLOAT_EQ(ArmOf(a).LocalPosition().x, 5.f);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"enter S 0", "update S 0.25", "update S 0.5"}));
    // Goes by the root so that the "Parent" made by the third case is destroyed too; in the other
    // cases the root is the animator's own object.
    platform::Destroy(a.GetGameObject().GetTransform().Root().GetGameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace animation_test
