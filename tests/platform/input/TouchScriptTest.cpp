// SPDX-License-Identifier: MIT
// Touch scripts replayed through real engine frames: the phases each frame shows, fingers that
// overlap, the mouse driven by finger 0, time moments on the real clock, taps of named targets
// (tapui) through the resolver hook, and bad scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/TouchScript.h"
#include "platform/TouchScriptSource.h"
#include "test_support/EngineFixture.h"
#include "test_support/TempDir.h"

using namespace platform;

namespace {

// Feeds touch script text to the engine and compares what Input reports, frame by frame, with what
// the script asked for. In the engine tests, Install parses the text and gives Input a source,
// Frames steps the engine, and the checks describe the frame that ran last. Script moments follow
// the engine's own frame count and clock, not the time of Install. Named targets go through a
// resolver held as static state of TouchScriptSource, so TapTargets must live through the frames
// that use it. The parse tests run no engine and inspect the steps Parse returns or the errors it
// throws.
const char* PhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  // Reached when the value matches no case above, so an unexpected phase shows up as a readable
  // mismatch in the compared string.
  return "?";
}

// "finger:phase@x,y" for each touch of the frame, in list order.
std::string FrameTouches() {
  // Stays empty when the frame has no touch; the "" rows in the tables below rely on this.
  std::string out;
  for (int i = 0; i < Input::TouchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    if (!out.empty()) out += ' ';
    // fmt prints a float in its shortest form, so 110.f reads "110" and 202.5f reads "202.5". The
    // expected strings must be written the same way.
    out += fmt::format("{}:{}@{},{}", t.fingerId, PhaseName(t.phase), t.position.x, t.position.y);
  }
  return out;
}

class TouchScriptTest : public test_support::EngineTest {
 protected:
  // A script with a bad line makes Parse throw before Input is touched, so the previous source
  // stays installed. A second call in the same test replaces the source while the frame count runs
  // on.
  void Install(const std::string& text) {
    source_ = std::make_shared<TouchScriptSource>(TouchScript::Parse(text));
    Input::SetTouchSource(source_);
  }
  // Shared with Input, so a test can still ask the running source whether it has finished or
  // change its scaling.
  std::shared_ptr<TouchScriptSource> source_;
};

}  // namespace

// A tap lifts one frame after its down. A swipe of K moves takes K + 2 frames: "frame 11 swipe 3 0
// 0 30 60 3" goes down in 11, moves by a third of the way (10,20) in 12, 13 and 14, and lifts in
// 15. The down and up both written for frame 16 are spread over 16 and 17, so that no phase is
// lost.
TEST_F(TouchScriptTest, ReplaysPhasesFrameByFrame) {
  Install(R"(# two fingers overlap; finger 1 moves to the front of the list when finger 0 lifts
frame 3 down 0 100 200
frame 4 move 0 110 220
frame 5 down 1 500 600
frame 6 up 0 120 230
frame 8 up 1
frame 9 tap 2 10 10
frame 11 swipe 3 0 0 30 60 3
frame 16 down 0 50 50
frame 16 up 0 50 50   # down and up in one frame
frame 18 down 4 1 1
frame 19 cancel 4
)");
  // One row for each frame, starting at 1 with no gaps, because the loop runs exactly one frame
  // per row.
  const struct {
    int frame;
    const char* touches;
  } expected[] = {
      {1, ""},
      {2, ""},
      {3, "0:Began@100,200"},
      {4, "0:Moved@110,220"},
      {5, "0:Stationary@110,220 1:Began@500,600"},
      {6, "0:Ended@120,230 1:Stationary@500,600"},
      {7, "1:Stationary@500,600"},
      {8, "1:Ended@500,600"},
      {9, "2:Began@10,10"},
      {10, "2:Ended@10,10"},
      {11, "3:Began@0,0"},
      {12, "3:Moved@10,20"},
      {13, "3:Moved@20,40"},
      {14, "3:Moved@30,60"},
      {15, "3:Ended@30,60"},
      {16, "0:Began@50,50"},
      {17, "0:Ended@50,50"},
      {18, "4:Began@1,1"},
      {19, "4:Canceled@1,1"},
      {20, ""},
  };
  for (const auto& e : expected) {
    Frames(1);
    SCOPED_TRACE(fmt::format("frame {}", e.frame));
    // Stops the test at once if the rows and the engine's frames drift apart, since each later
    // comparison would then be against the wrong frame.
    ASSERT_EQ(Time::FrameCount(), e.frame);
    EXPECT_EQ(FrameTouches(), e.touches);
    // The finger went from 100,200 in frame 3 to 110,220 here, hence a delta of 10,20 over the
    // time of one frame.
    if (e.frame == 4) {
      const Touch t = Input::GetTouch(0);
      EXPECT_EQ(t.deltaPosition, glm::vec2(10.f, 20.f));
      EXPECT_FLOAT_EQ(t.deltaTime, test_support::kFrame);
    }
    // A touch that has just begun has no earlier position to differ from, so its delta is zero.
    if (e.frame == 3) {
      EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.f));
    }
  }
  // The last event was the cancel in frame 19. Frame 20 has no touches, so even index 0 is out of
  // range and throws.
  EXPECT_TRUE(source_->Finished());
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(TouchScriptTest, FingerZeroDrivesTheMouseAndRepeatedTapsCount) {
  // The second tap of finger 0 lands at 32,41, about 2.2 pixels from where it lifted at 30,40, and
  // 7 frames after that lift: near enough in place and time to count as a repeat.
  Install("frame 1 down 0 10 20\nframe 2 move 0 30 40\nframe 3 up 0\nframe 10 tap 0 32 41\nframe 12 down 1 5 5\n");
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::MousePosition(), glm::vec3(30.f, 40.f, 0.f));
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(30.f, 40.f));  // "up 0" lifts where the finger was
  // Runs frames 4 to 10, ending on the frame in which the tap goes down.
  Frames(7);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).tapCount, 2);  // 7 frames later, a few pixels away
  // The tap lifts in frame 11, so in frame 12 index 0 is finger 1. Its count starts afresh, and it
  // presses no mouse button because finger 0 alone drives the mouse here.
  Frames(2);
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);  // another finger
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(TouchScriptTest, TimeMomentsFollowTheRealClockAlsoWhenGameTimeStops) {
  // With a scale of 0 game time stands still, so a source that read game time would not reach 0.5
  // and the touch below would not appear.
  Time::SetTimeScale(0.f);
  Install("time 0.5 down 0 1 2\ntime 0.5 up 0 1 2\n");
  // 29 frames are about 0.483 s, just short of the moment.
  Frames(29);
  EXPECT_EQ(Input::TouchCount(), 0);
  Frames(1);  // 30 frames of 1/60 s: 0.5 s of real time
  EXPECT_EQ(FrameTouches(), "0:Began@1,2");
  // Down and up share one moment, yet the up is held back to the following frame so that Began is
  // seen first.
  Frames(1);
  EXPECT_EQ(FrameTouches(), "0:Ended@1,2");
}

// A script written for the headless screen keeps its places on a smaller screen (a picture's)
// once the source scales from it; its keys go down as the window's would.
TEST_F(TouchScriptTest, PositionsScaleFromTheScriptsScreenAndKeysGoDownForOneFrame) {
  Screen::SetResolution(405, 720);  // three eighths of the headless screen each way
  Install("frame 1 down 0 1080 960\nframe 2 key escape\nframe 2 up 0 540 1920\nframe 4 key escape\n");
  // Both axes shrink by 0.375 (405/1080 and 720/1920): 1080,960 becomes 405,360, and the up at
  // 540,1920 becomes 202.5,720. Halves are kept, not rounded.
  source_->ScaleFrom(Screen::kDefaultWidth, Screen::kDefaultHeight);
  Frames(1);
  EXPECT_EQ(FrameTouches(), "0:Began@405,360");
  EXPECT_EQ(Input::MousePosition(), glm::vec3(405.f, 360.f, 0.f));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Frames(1);
  EXPECT_EQ(FrameTouches(), "0:Ended@202.5,720");
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // Nothing is scripted for frame 3, which shows that the key press of frame 2 does not linger.
  // The same key can then go down again in frame 4.
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(source_->Finished());
  // The resolution set at the top belongs to Screen and not to this fixture, so the test undoes it
  // itself.
  Screen::Reset();
}

// A pause takes the focus first and then pauses, as a phone's home button does; a resume undoes
// both in the other order. A second pause while away raises nothing, and a finger held through
// the pause goes on.
TEST_F(TouchScriptTest, PauseAndResumeTakeTheApplicationAwayAndBack) {
  // Declared before the two subscriptions, whose callbacks write to it by reference: locals are
  // destroyed in reverse order, so the vector outlives both handles.
  std::vector<std::string> changes;
  auto focus = Application::FocusChanged().SubscribeScoped(
      [&](bool on) { changes.push_back(fmt::format("{}:focus {}", Time::FrameCount(), on)); });
  auto pause = Application::PauseChanged().SubscribeScoped(
      [&](bool on) { changes.push_back(fmt::format("{}:pause {}", Time::FrameCount(), on)); });
  Install("frame 1 down 0 10 10\nframe 2 pause\nframe 3 pause\nframe 4 resume\nframe 5 up 0\n");
  Frames(5);
  // Each entry starts with the frame it was raised in. Frame 3 has none, since the application was
  // already paused, and the order of the two entries inside frames 2 and 4 is part of the check.
  EXPECT_EQ(changes, (std::vector<std::string>{"2:focus false", "2:pause true", "4:pause false", "4:focus true"}));
  EXPECT_EQ(FrameTouches(), "0:Ended@10,10");
  EXPECT_TRUE(Application::HasFocus());
  EXPECT_FALSE(Application::IsPaused());
}

TEST_F(TouchScriptTest, PointerOverInterfaceAsksTheInstalledProvider) {
  // With no provider installed the answer is false for a finger, not an error.
  EXPECT_FALSE(Input::IsPointerOverInterface(0));
  // Says yes to finger 1 alone, so the two checks below also prove that the finger id reaches the
  // provider.
  Input::SetPointerOverInterfaceProvider([](int finger) { return finger == 1; });
  EXPECT_TRUE(Input::IsPointerOverInterface(1));
  EXPECT_FALSE(Input::IsPointerOverInterface(0));
  // Null takes the provider away again and brings back the plain false answer.
  Input::SetPointerOverInterfaceProvider(nullptr);
  EXPECT_FALSE(Input::IsPointerOverInterface(1));
}

namespace {

// A stand-in for the interface's resolver: names and the points they are at now. Every lookup
// is recorded.
class TapTargets {
 public:
  // The resolver captures this, so the object must not move and must outlive the frames that look
  // names up. It answers with a point, or with an empty optional and a reason in whyNot.
  TapTargets() {
    TouchScriptSource::SetNamedTargetResolver([this](std::string_view name, std::string& whyNot) {
      // Recorded before the search, so names that are not found are listed too, and a repeated
      // lookup shows as a repeated entry.
      asked.emplace_back(name);
      // The first entry with an equal name wins; the whole path is compared, not its last part.
      for (const auto& [n, p] : at)
        if (n == name) return std::optional<glm::vec2>(p);
      // This text comes back in parentheses at the end of the logged warning, where a test below
      // looks for it.
      whyNot = "nothing called that here";
      return std::optional<glm::vec2>();
    });
  }
  // Without this the static resolver would keep a pointer to a destroyed object and use it in a
  // later tapui.
  ~TapTargets() { TouchScriptSource::SetNamedTargetResolver(nullptr); }
  // A copy would not be the object the resolver points to, and destroying the copy would remove
  // the resolver of the original.
  TapTargets(const TapTargets&) = delete;
  TapTargets& operator=(const TapTargets&) = delete;

  // Tests change these points between frames to find out when a name is looked up.
  std::vector<std::pair<std::string, glm::vec2>> at;
  std::vector<std::string> asked;
};

}  // namespace

TEST_F(TouchScriptTest, TapUiTouchesTheTargetWhereItIsWhenTheTapFallsDue) {
  TapTargets targets;
  targets.at = {{"Result/Claim", {100.f, 100.f}}};
  // The down is due in frame 3 and the up in frame 4. A lookup made while parsing would give
  // 100,100 instead of the 300,400 expected below.
  Install("frame 3 tapui 0 Result/Claim\n");
  Frames(2);
  EXPECT_TRUE(targets.asked.empty()) << "looked up before it was due";
  targets.at[0].second = {300.f, 400.f};  // the button moved after the script was read
  Frames(1);
  EXPECT_EQ(FrameTouches(), "0:Began@300,400");
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), glm::vec3(300.f, 400.f, 0.f));
  targets.at[0].second = {900.f, 900.f};  // the up lifts where the down went
  Frames(1);
  EXPECT_EQ(FrameTouches(), "0:Ended@300,400");
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // One entry for two events: the name is resolved for the down, and the up reuses that point.
  EXPECT_EQ(targets.asked, std::vector<std::string>{"Result/Claim"});
  EXPECT_TRUE(source_->Finished());
}

TEST_F(TouchScriptTest, TapUiOfAMissingTargetIsLoggedAndLeavesOutItsFingersEventsUntilItsUp) {
  TapTargets targets;
  ScopedLogCapture log(true);
  // The tap would hold finger 1 from frame 2 to frame 3, so the move in between parses without
  // error. When the name is not found, the down, the move and the up are all left out.
  Install(R"(frame 2 tapui 1 Missing
frame 2 move 1 50 50   # while the left-out tap would be down
frame 5 tap 1 7 8
)");
  // Goes past the frames where the three left-out events were due, checking that none of them
  // leaves a finger behind.
  Frames(4);
  EXPECT_EQ(Input::TouchCount(), 0);
  // Both steps of the tapui refer to the same missing target, but the warning is logged once.
  EXPECT_EQ(log.Count("touch script line 1: tapui Missing: no active, interactable interface object of that name "
                      "(nothing called that here)"),
            1)
      << fmt::format("{}", fmt::join(log.Texts(), "\n"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "tapui Missing"));
  Frames(1);
  EXPECT_EQ(FrameTouches(), "1:Began@7,8");  // the finger's later taps still happen

  // Without a resolver (no interface in the run) it says so.
  TouchScriptSource::SetNamedTargetResolver(nullptr);
  // Five frames have run by now, so frame 9 is the fourth one after this call. The five frames
  // below end on frame 10, where the up would have been due.
  Install("frame 9 tapui 0 Settings/CloseButton\n");
  Frames(5);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(
      log.Contains("touch script line 1: tapui Settings/CloseButton: no active, interactable interface "
                   "object of that name (no interface is loaded)"));
  // Events that were left out still count as played, so a missing target does not keep the script
  // from finishing.
  EXPECT_TRUE(source_->Finished());
}

// Taps of named targets among swipes and taps of other fingers: every event keeps its frame, and
// a tap by time comes down in the frame its moment is reached.
TEST_F(TouchScriptTest, TapUiAmongSwipesKeepsTheScriptsTiming) {
  TapTargets targets;
  targets.at = {{"Play", {540.f, 200.f}}, {"Close", {10.f, 1900.f}}};
  // The first swipe holds finger 0 through frames 1 to 5, which frees it for the tapui in frame 6.
  // Finger 1 taps in 2 and 3, then swipes from 7 to 10. In frame 7 it is listed after finger 2,
  // because it went down later.
  Install(R"(frame 1 swipe 0 0 0 30 0 3
frame 2 tapui 1 Play
frame 6 tapui 0 Close
frame 6 tap 2 1 1
frame 7 swipe 1 0 0 0 20 2
)");
  const char* expected[] = {
      "0:Began@0,0",
      "0:Moved@10,0 1:Began@540,200",
      "0:Moved@20,0 1:Ended@540,200",
      "0:Moved@30,0",
      "0:Ended@30,0",
      "0:Began@10,1900 2:Began@1,1",
      "0:Ended@10,1900 2:Ended@1,1 1:Began@0,0",
      "1:Moved@0,10",
      "1:Moved@0,20",
      "1:Ended@0,20",
      "",
  };
  for (const char* e : expected) {
    Frames(1);
    SCOPED_TRACE(fmt::format("frame {}", Time::FrameCount()));
    EXPECT_EQ(FrameTouches(), e);
  }

  // Eleven frames have passed already, so 0.5 s is reached 19 frames from here, in frame 30,
  // rather than 30 frames after this call.
  Install("time 0.5 tapui 3 Play\n");
  ASSERT_TRUE(engine().RunUntil([] { return Input::TouchCount() > 0; }, 60, test_support::kFrame));
  EXPECT_EQ(Time::FrameCount(), 30);  // 30 frames of 1/60 s
  EXPECT_EQ(FrameTouches(), "3:Began@540,200");
  Frames(1);
  EXPECT_EQ(FrameTouches(), "3:Ended@540,200");
}

TEST(TouchScriptParseTest, TapUiKeepsItsNameAndMakesADownAndAnUp) {
  // The slash stays part of the name, while the comment after # and the spaces before it are
  // dropped.
  const auto script = TouchScript::Parse("frame 4 tapui 2 ResultSuccess/ClaimButton  # claim\nframe 9 tapui 0 X\n");
  ASSERT_EQ(script.Steps().size(), 4u);
  // Names are kept apart from the steps, which refer to them by index: both steps of the first
  // line hold 0, and those of the second hold 1.
  EXPECT_EQ(script.Targets(), (std::vector<std::string>{"ResultSuccess/ClaimButton", "X"}));
  const auto& s = script.Steps();
  EXPECT_EQ(s[0].event.kind, InputEventKind::FingerDown);
  EXPECT_EQ(s[1].event.kind, InputEventKind::FingerUp);
  EXPECT_EQ(s[0].moment, 4.0);
  // By frames, the up is set one frame after the down.
  EXPECT_EQ(s[1].moment, 5.0);
  EXPECT_EQ(s[0].event.id, 2);
  EXPECT_EQ(s[0].target, 0);
  EXPECT_EQ(s[1].target, 0);
  EXPECT_EQ(s[2].target, 1);
  EXPECT_EQ(s[2].line, 2);

  const auto timed = TouchScript::Parse("time 1.25 tapui 0 A/B/C\n");
  ASSERT_EQ(timed.Steps().size(), 2u);
  EXPECT_EQ(timed.Steps()[1].moment, 1.25);  // as tap: down and up at one moment
  // A step with a fixed position has -1 in place of an index into Targets.
  EXPECT_EQ(TouchScript::Parse("frame 1 tap 0 1 1\n").Steps()[0].target, -1);

  // A name may fill the line.
  const std::string head = "frame 1 tapui 0 ";
  // The head takes 16 bytes, so with a bound of 4096 the name gets 4080 and the line is exactly as
  // long as a line may be.
  const auto longName = TouchScript::Parse(head + std::string(TouchScript::kMaxLineBytes - head.size(), 'n'));
  EXPECT_EQ(longName.Targets().at(0).size(), TouchScript::kMaxLineBytes - head.size());
  EXPECT_NE(TouchScript::HelpText().find("tapui F NAME"), std::string::npos);
}

TEST(TouchScriptParseTest, BadLinesAreNamed) {
  // Ten of the longest swipes, one after the other: the tenth goes past the events a script may make.
  std::string tooManyEvents;
  // A swipe of 100000 moves makes 100002 events with its down and up and takes as many frames, so
  // each swipe starts in the frame after the last one lifted. Nine make 900018 events; ten would
  // make 1000020.
  for (int i = 0; i < 10; ++i) tooManyEvents += fmt::format("frame {} swipe 0 0 0 9 9 100000\n", 1 + i * 100002);
  const struct {
    const char* name;
    // May point into tooManyEvents, so that string must stay alive and unchanged while the table
    // is in use.
    const char* text;
    std::vector<int> lines;
    const char* fragment;
  } cases[] = {
      {"unknown action", "frame 3 jump 0 1 1", {1}, "unknown action 'jump'"},
      {"bad frame after comments", "# header\n\nframe x down 0 1 1", {3}, "frame 'x'"},
      {"frame zero", "frame 0 down 0 1 1", {1}, "frame '0'"},
      {"negative time", "time -1 down 0 1 1", {1}, "time '-1'"},
      {"missing coordinate", "frame 1 down 0 1", {1}, "down F X Y"},
      {"finger out of range", "frame 1 down 100 1 1", {1}, "finger '100'"},
      {"position not a number", "frame 1 down 0 nan 1", {1}, "position 'nan 1'"},
      {"second down", "frame 1 down 0 1 1\nframe 2 down 0 2 2", {2}, "already down (since line 1)"},
      {"up of a finger that is not down", "frame 1 up 3", {1}, "finger 3 is not down"},
      {"move after the lines are sorted", "frame 5 down 0 1 1\nframe 4 move 0 2 2", {2}, "finger 0 is not down"},
      {"swipe overlapping a later down", "frame 1 swipe 0 0 0 9 9 4\nframe 3 down 0 5 5", {2}, "already down"},
      {"both clocks", "frame 1 down 0 1 1\ntime 2 up 0", {2}, "not both"},
      {"swipe by time", "time 1 swipe 0 1 1 2 2 3", {1}, "needs a frame moment"},
      {"no moment", "down 0 1 1", {1}, "expected 'frame N' or 'time SECONDS'"},
      {"every bad line", "frame 1 down 0 1 1\nbogus\nframe 2 move 5 1 1\nframe 3 up 0", {2, 3}, "line 3"},
      {"more events than a script may make", tooManyEvents.c_str(), {10}, "more than 1000000 events"},
      {"tapui without a name", "frame 1 tapui 0", {1}, "tapui F NAME"},
      {"tapui with a name and more", "frame 1 tapui 0 Settings CloseButton", {1}, "tapui F NAME"},
      {"tapui with a bad finger", "frame 1 tapui -1 Play", {1}, "finger '-1'"},
      {"tapui path with an empty part", "frame 1 tapui 0 Result//Claim", {1}, "name 'Result//Claim' has an empty part"},
      {"tapui path ending in '/'", "frame 1 tapui 0 Result/", {1}, "empty part"},
      {"tapui while the finger is down",
       "frame 1 down 0 1 1\nframe 1 tapui 0 Play",
       {2},
       "already down (since line 1)"},
      {"up after a tapui's own up", "frame 1 tapui 0 Play\nframe 1 up 0", {1}, "finger 0 is not down"},
      {"key without a key", "frame 1 key", {1}, "key escape"},
      {"key that is not listened to", "frame 1 key space", {1}, "key escape"},
      {"pause with an argument", "frame 1 pause 0", {1}, "'pause' takes nothing after it"},
      {"resume with an argument", "frame 1 resume now", {1}, "'resume' takes nothing after it"},
      {"tapui out of the script's order",
       "frame 5 down 0 1 1\nframe 6 up 0\nframe 3 tapui 0 A\nframe 4 move 0 2 2",
       {4},
       "finger 0 is not down"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      (void)TouchScript::Parse(c.text, "taps.txt");
      // Reached when Parse returns instead of throwing. The failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "parsed";
    } catch (const TouchScriptError& e) {
      std::vector<int> lines;
      for (const auto& le : e.Errors()) lines.push_back(le.line);
      // Compares whole lists, so an extra error fails the case just as a missing one does.
      EXPECT_EQ(lines, c.lines);
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
      // The message has to carry the name given to Parse as well as the first bad line, so that a
      // reader can find the place.
      EXPECT_NE(std::string(e.what()).find(fmt::format("taps.txt: line {}", c.lines.front())), std::string::npos)
          << e.what();
    }
  }
}

TEST(TouchScriptParseTest, LoadsFilesAndNamesOnesItCannotRead) {
  test_support::TempDir dir;
  // Ends in a carriage return and a newline, so the return must not be taken as part of the last
  // coordinate.
  test_support::WriteFile(dir / "ok.txt", "frame 2 tap 0 5 5\r\n");
  const auto script = TouchScript::Load(dir / "ok.txt");
  ASSERT_EQ(script.Steps().size(), 2u);
  EXPECT_EQ(script.Steps()[1].moment, 3.0);
  try {
    (void)TouchScript::Load(dir / "missing.txt");
    ADD_FAILURE() << "loaded";
  } catch (const TouchScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.txt"), std::string::npos) << e.what();
  }
  EXPECT_NE(TouchScript::HelpText().find("swipe F X0 Y0 X1 Y1 K"), std::string::npos);
}

namespace {

// The errors of a script that must not parse.
std::vector<TouchScriptError::LineError> ErrorsOf(const std::string& text) {
  try {
    (void)TouchScript::Parse(text, "bounds.txt");
  } catch (const TouchScriptError& e) {
    return e.Errors();
  }
  // Callers get an empty list here, so they must check for that before they read the first error.
  ADD_FAILURE() << "parsed";
  return {};
}

}  // namespace

TEST(TouchScriptParseTest, BoundsOnLinesEventsAndQuotedTokens) {
  // Longer than the 40 characters a message quotes, so an uncut token would show.
  const std::string j100(100, 'j');
  const std::string swipe = "frame 1 swipe 0 0 0 9 9 100000\n";  // 100002 events
  std::string tenSwipes;
  for (int i = 0; i < 10; ++i) tenSwipes += fmt::format("frame {} swipe 0 0 0 9 9 100000\n", 1 + i * 100002);
  std::string manyBad;
  // More bad lines than the 100 after which reading stops.
  for (int i = 0; i < 150; ++i) manyBad += "bogus\n";
  // 900018 events, then 99981 more: one short of the most.
  std::string nineSwipes;
  for (int i = 0; i < 9; ++i) nineSwipes += fmt::format("frame {} swipe 0 0 0 9 9 100000\n", 1 + i * 100002);
  const struct {
    const char* name;
    std::string text;
    // Only the first error's line is compared; the fragment may be in the message of any error.
    int line;
    std::string fragment;
  } cases[] = {
      {"line over the bound", "frame 1 tap 0 1 1\nframe 3 tap 0 1 1 #" + std::string(4096, 'c'), 2,
       "the line is longer than 4096 bytes"},
      {"events over the bound", tenSwipes, 10, "more than 1000000 events"},
      {"long action quoted shortened", "frame 1 " + j100 + " 0 1 1", 1,
       "unknown action '" + std::string(40, 'j') + "\u2026'"},
      {"long moment quoted shortened", j100 + " 1 down 0 1 1", 1, "found '" + std::string(40, 'j') + "\u2026'"},
      {"long finger quoted shortened", "frame 1 down " + j100 + " 1 1", 1,
       "finger '" + std::string(40, 'j') + "\u2026'"},
      {"UTF-8 is not split, control bytes are hidden", "frame 1 " + std::string(39, 'j') + "\u00e9\x01zzz 0 1 1", 1,
       "unknown action '" + std::string(39, 'j') + "\u00e9\u2026'"},
      {"coordinate beyond the bound", "frame 1 down 0 1e7 1", 1, "more than 1000000 pixels"},
      {"long tapui name quoted shortened", "frame 1 tapui 0 " + j100 + "//x", 1,
       "name '" + std::string(40, 'j') + "\u2026' has an empty part"},
      {"a tapui makes two events", nineSwipes + "frame 900019 swipe 0 0 0 9 9 99979\nframe 999999 tapui 1 A\n", 11,
       "more than 1000000 events"},
      {"listing stops at the bound", manyBad, 1, "reading stopped at line 100 after 100 bad lines"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto errors = ErrorsOf(c.text);
    // Fatal on purpose, since front() on an empty list is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().line, c.line);
    std::string all;
    for (const auto& e : errors) all += e.message + "\n";
    EXPECT_NE(all.find(c.fragment), std::string::npos) << all.substr(0, 2000);
    // Quotes stop at 40 characters, so 41 j's in a row mean that a token got through uncut.
    EXPECT_EQ(all.find(std::string(41, 'j')), std::string::npos) << "a token is quoted whole";
    EXPECT_LE(errors.size(), TouchScript::kMaxListedErrors + 2);
  }
  // Up to the bounds is fine: a line of exactly 4096 bytes, and a swipe of the longest kind.
  const std::string full = "frame 1 tap 0 1 1 #";
  // The carriage return and newline come on top of the 4096 bytes, so the line ending does not
  // count towards the bound.
  EXPECT_EQ(TouchScript::Parse(full + std::string(4096 - full.size(), 'c') + "\r\n").Steps().size(), 2u);
  EXPECT_EQ(TouchScript::Parse(swipe).Steps().size(), 100002u);
}

// A script of exactly the most events, half a million lines, parses: each line is read once, and
// the events need no reordering (a reading that went back over earlier lines would not end).
TEST(TouchScriptParseTest, AScriptOfTheMostEventsParses) {
  std::string text;
  // Tap k goes down in frame 2k + 1 and lifts in 2k + 2, before the next one starts, so the events
  // are already in order. The remainder keeps fingers within 0 to 99. The last tap, k = 499999,
  // goes down in frame 999999 and lifts in 1000000.
  for (std::size_t k = 0; k < TouchScript::kMaxEvents / 2; ++k)
    text += fmt::format("frame {} tap {} 5 5\n", 2 * k + 1, k % 100);
  const auto script = TouchScript::Parse(text);
  ASSERT_EQ(script.Steps().size(), TouchScript::kMaxEvents);
  EXPECT_EQ(script.Steps().back().moment, static_cast<double>(TouchScript::kMaxEvents));
  EXPECT_EQ(script.Steps().back().line, static_cast<int>(TouchScript::kMaxEvents / 2));
}

TEST(TouchScriptParseTest, LoadRefusesFoldersAndSkipsOverLongLinesUnread) {
  test_support::TempDir dir;
  // A folder with a script's name: the path exists, so this must be told apart from a missing
  // file.
  std::filesystem::create_directories(dir / "taps.txt");
  try {
    (void)TouchScript::Load(dir / "taps.txt");
    ADD_FAILURE() << "loaded";
  } catch (const TouchScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("taps.txt: is a folder, not a touch script file"), std::string::npos)
        << e.what();
  }
  // A megabyte on one line, then a good line and a bad one: the long line is reported, the later
  // lines are still read with their numbers.
  test_support::WriteFile(dir / "long.txt", "frame 1 down 0 1 1 #" + std::string(1 << 20, 'x') +
                                                "\nframe 2 up 0\nframe 3 " + std::string(60, 'q') + " 0 1 1\n");
  try {
    (void)TouchScript::Load(dir / "long.txt");
    ADD_FAILURE() << "loaded";
  } catch (const TouchScriptError& e) {
    // One error for each line: too long, an up without a down, and an unknown action. Reading went
    // on after the first.
    ASSERT_EQ(e.Errors().size(), 3u) << e.what();
    EXPECT_EQ(e.Errors()[0].line, 1);
    EXPECT_NE(e.Errors()[0].message.find("longer than 4096 bytes"), std::string::npos);
    EXPECT_EQ(e.Errors()[1].line, 2);  // its down was on the refused line
    EXPECT_EQ(e.Errors()[2].line, 3);
    EXPECT_NE(e.Errors()[2].message.find(std::string(40, 'q') + "\u2026"), std::string::npos);
    // The message stays short although the refused line held a megabyte, so that line's text is
    // not copied into it.
    EXPECT_LT(std::string(e.what()).size(), 1000u);
  }
}
