// SPDX-License-Identifier: MIT
// Touch scripts replayed through the real engine frame, with the events the touch controller
// raises, frame by frame. The right edge of the screen (x >= 900) stands for an interface element.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "gameplay/Game/Controllers/GameInputController.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TouchScriptSource.h"
#include "test_support/EngineFixture.h"

using Game::Controllers::GameInputController;
using TouchData = GameInputController::TouchData;

namespace {

constexpr float kInterfaceLeft = 900.f;

struct Case {
  const char* name;
  const char* script;
  int frames;
  std::vector<std::string> expected;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class GameInputControllerTest : public test_support::EngineTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::Input::SetPointerOverInterfaceProvider([](int finger) {
      for (const platform::Touch& t : platform::Input::Touches())
        if (t.fingerId == finger) return t.position.x >= kInterfaceLeft;
      return false;
    });
    controller_ = &engine().ActiveScene().CreateGameObject("Input").AddComponent<GameInputController>();
    auto& c = *controller_;
    c.OnTouchStarted.Subscribe([this](TouchData d) { Note("start", d); });
    c.OnTouchHeld.Subscribe([this](TouchData d) { Note("held", d); });
    c.OnTouchFinished.Subscribe([this](TouchData d) { Note("finish", d); });
    c.OnTap.Subscribe([this](glm::vec3 p) { log_.push_back(fmt::format("{} tap {} {}", Frame(), p.x, p.y)); });
    c.OnSwipeStarted.Subscribe([this](TouchData d, glm::vec3, glm::vec3) { Note("swipeStart", d); });
    c.OnSwipeInProgress.Subscribe([this](TouchData d, glm::vec3, glm::vec3) { Note("swipe", d); });
    c.OnSwipeFinished.Subscribe([this](TouchData d, glm::vec3, glm::vec3) { Note("swipeEnd", d); });
  }

  static long long Frame() { return static_cast<long long>(platform::Time::FrameCount()); }
  void Note(const char* what, const TouchData& d) {
    log_.push_back(fmt::format("{} {} {}{}", Frame(), what, d.touchIdx, d.wasOverUI ? " ui" : ""));
  }
  void Play(const char* script, int frames) {
    platform::Input::SetTouchSource(
        std::make_shared<platform::TouchScriptSource>(platform::TouchScript::Parse(script)));
    Frames(frames);
  }

  GameInputController* controller_ = nullptr;
  std::vector<std::string> log_;
};

TEST_P(GameInputControllerTest, RaisesTheTouchEventsOfTheScript) {
  Play(GetParam().script, GetParam().frames);
  EXPECT_EQ(log_, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, GameInputControllerTest,
    ::testing::Values(
        Case{"TapInTheGameArea", "frame 1 tap 0 100 100", 3, {"1 start 0", "2 tap 100 100", "2 finish 0"}},
        // The hand ignores it by its wasOverUI; the end notice still comes, with no tap.
        Case{"TouchOnAButton",
             "frame 1 down 0 950 100\nframe 2 move 0 960 100\nframe 3 up 0",
             4,
             {"1 start 0 ui", "2 swipeStart 0 ui", "3 swipeEnd 0 ui", "3 finish 0 ui"}},
        // Whoever the touch drove is released although it ended over the interface.
        Case{"EndsOverAButton",
             "frame 1 down 0 100 100\nframe 2 move 0 950 100\nframe 3 up 0",
             4,
             {"1 start 0", "2 swipeStart 0", "3 swipeEnd 0", "3 finish 0 ui"}},
        Case{"SwipeInProgressOnlyAfterTheDelay",
             "frame 1 down 0 100 100\nframe 2 move 0 110 100\nframe 3 move 0 120 100\nframe 5 move 0 130 100",
             5,
             {"1 start 0", "2 swipeStart 0", "2 held 0", "3 held 0", "4 held 0", "5 held 0", "5 swipe 0"}},
        Case{"StillFingerIsHeld",
             "frame 1 down 0 100 100\nframe 3 up 0",
             4,
             {"1 start 0", "2 held 0", "3 tap 100 100", "3 finish 0"}},
        Case{"LongSwipeIsNoTap",
             "frame 1 down 0 100 100\nframe 2 move 0 300 100\nframe 3 up 0",
             4,
             {"1 start 0", "2 swipeStart 0", "2 held 0", "3 swipeEnd 0", "3 finish 0"}},
        // A cancelled touch releases its listeners: no tap, no swipe end.
        Case{"CancelledTouch",
             "frame 1 down 0 100 100\nframe 2 move 0 120 100\nframe 3 cancel 0",
             4,
             {"1 start 0", "2 swipeStart 0", "2 held 0", "3 finish 0"}},
        // The second finger keeps slot 1 after the first one lifts.
        Case{"RecordsFollowTheFinger",
             "frame 1 down 0 100 100\nframe 1 down 1 500 500\nframe 2 up 0\nframe 2 move 1 510 500\n"
             "frame 3 move 1 520 500\nframe 4 down 2 300 300\nframe 5 up 1\nframe 5 up 2",
             6,
             {"1 start 0", "1 start 1", "2 tap 100 100", "2 finish 0", "2 swipeStart 1", "2 held 1", "3 held 1",
              "4 held 1", "4 start 0", "5 swipeEnd 1", "5 finish 1", "5 tap 300 300", "5 finish 0"}}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// Ten slots: an eleventh finger is ignored for its whole touch, the first ten work normally.
TEST_F(GameInputControllerTest, EleventhFingerIsIgnored) {
  std::string script;
  for (int f = 0; f <= 10; ++f) script += fmt::format("frame 1 down {} {} 100\n", f, 10 * f);
  script += "frame 2 move 10 100 300\nframe 2 move 9 90 300\nframe 3 up 10\n";
  Play(script.c_str(), 3);
  std::vector<std::string> expected;
  for (int s = 0; s < 10; ++s) expected.push_back(fmt::format("1 start {}", s));
  for (int s = 0; s < 9; ++s) expected.push_back(fmt::format("2 held {}", s));
  expected.insert(expected.end(), {"2 swipeStart 9", "2 held 9"});
  for (int s = 0; s < 10; ++s) expected.push_back(fmt::format("3 held {}", s));
  EXPECT_EQ(log_, expected);
  EXPECT_EQ(controller_->FingerInSlot(9), 9);
}

// A cancelled touch frees its slot: with every slot held, a cancel lets the next finger in.
TEST_F(GameInputControllerTest, ACancelledTouchFreesItsSlot) {
  std::string script;
  for (int f = 0; f < 10; ++f) script += fmt::format("frame 1 down {} {} 100\n", f, 10 * f);
  script += "frame 2 cancel 3\nframe 3 down 10 500 500\n";
  Play(script.c_str(), 3);
  EXPECT_EQ(controller_->FingerInSlot(3), 10);
  EXPECT_EQ(controller_->Touch(3).startPosition, glm::vec2(500.f, 500.f));
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "2 finish 3"), 1);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "3 start 3"), 1);
}

// Touches that end while the controller is disabled are finished in the first frame it sees
// again, so whoever they drove is released and their slots are free; a finger id that begins
// a new touch meanwhile starts it in a clean record.
TEST_F(GameInputControllerTest, TouchesThatEndedUnseenAreFinishedAndTheirFingerIdsStartAgain) {
  platform::Input::SetTouchSource(std::make_shared<platform::TouchScriptSource>(platform::TouchScript::Parse(
      "frame 1 down 0 100 100\nframe 1 down 1 500 500\nframe 3 up 0\nframe 3 up 1\nframe 4 down 0 200 200\n")));
  Frames(2);
  controller_->SetEnabled(false);
  Frames(1);  // both lift unseen
  controller_->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"1 start 0", "1 start 1", "2 held 0", "2 held 1", "4 finish 1",
                                            "4 finish 0", "4 start 0"}));
  EXPECT_EQ(controller_->FingerInSlot(0), 0);
  EXPECT_FALSE(controller_->FingerInSlot(1).has_value());
  EXPECT_EQ(controller_->Touch(0).startPosition, glm::vec2(200.f, 200.f));
}

// A finished record keeps its values until a new touch begins in its slot; listeners get copies.
TEST_F(GameInputControllerTest, RecordKeepsItsValuesAfterTheTouch) {
  controller_->OnTouchHeld.Subscribe([](TouchData d) { d.position = {-1.f, -1.f}; });
  Play("frame 1 down 0 100 100\nframe 2 move 0 140 130\nframe 3 up 0 400 400", 5);
  const TouchData& r = controller_->Touch(0);
  EXPECT_EQ(r.startPosition, glm::vec2(100.f, 100.f));
  EXPECT_EQ(r.position, glm::vec2(140.f, 130.f));
  EXPECT_EQ(r.MoveDelta(), glm::vec2(40.f, 30.f));
  EXPECT_TRUE(r.wasMoved);
  EXPECT_FALSE(controller_->FingerInSlot(0).has_value());
}

}  // namespace
