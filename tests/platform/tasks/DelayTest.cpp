// SPDX-License-Identifier: MIT
// Delays and the next frame, through real engine frames: in which frame a wait resumes, on
// which clock, how cancellation and engine shutdown end it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/CancellationTokenSource.h"
#include "platform/Component.h"
#include "platform/Delay.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Task.h"
#include "platform/Time.h"
#include "test_support/EngineFixture.h"
#include "tests/platform/tasks/TaskTestSupport.h"

using namespace platform;
using namespace std::chrono_literals;
using tasks_test::Counted;
using test_support::EngineTest;

class DelayTest : public EngineTest {};

namespace {

Task<void> WaitAndRecord(std::chrono::milliseconds wait, Clock clock, std::int64_t& resumedIn) {
  co_await Delay(wait, clock);
  resumedIn = Time::FrameCount();
}

Task<std::string> WaitCancellable(CancellationToken token, std::int64_t& resumedIn) {
  try {
    co_await Delay(1s, token);
    co_return "elapsed";
  } catch (const OperationCanceledException&) {
    resumedIn = Time::FrameCount();
    co_return "canceled";
  }
}

Task<void> HeldWait(Task<void> wait, Counted /*held: kept in the frame*/, bool& resumed) {
  co_await wait;
  resumed = true;
}

// Starts a wait from inside frame `startFrame`'s Update and records the phase it resumes in.
class Waiter : public Component {
 public:
  std::int64_t startFrame = 1;
  std::chrono::milliseconds wait = 200ms;
  std::vector<std::string>* log = nullptr;
  std::int64_t resumedIn = -1;

 protected:
  void Update() override {
    if (Time::FrameCount() == startFrame) waiting_ = Run();
    if (resumedIn < 0) log->push_back("update " + std::to_string(Time::FrameCount()));
  }
  void LateUpdate() override {
    if (resumedIn == Time::FrameCount()) log->push_back("late update " + std::to_string(Time::FrameCount()));
  }

 private:
  Task<void> Run() {
    co_await Delay(wait);
    resumedIn = Time::FrameCount();
    log->push_back("resumed " + std::to_string(resumedIn));
  }
  Task<void> waiting_;
};

}  // namespace

TEST_F(DelayTest, ADelayResumesInTheFirstFrameWhoseClockHasReachedIt) {
  struct Case {
    const char* name;
    Clock clock;
    float timeScale;
    float frame;
    std::int64_t expected;  // -1: not within 120 frames
  };
  const Case cases[] = {
      // 12 frames of 1/60 s (as a float, a hair above 1/60) reach 0.2 s.
      {"game clock, 60 fps", Clock::Game, 1.f, 1.f / 60.f, 12},
      // 1/50 s as a float is a hair below 0.02: ten frames fall short by 4.5 ns, within the
      // microsecond tolerance, so the wait does not slip to frame 11.
      {"game clock, 50 fps", Clock::Game, 1.f, 1.f / 50.f, 10},
      {"game clock, half speed", Clock::Game, 0.5f, 1.f / 60.f, 24},
      {"game clock, time stopped", Clock::Game, 0.f, 1.f / 60.f, -1},
      {"real clock, time stopped", Clock::Real, 0.f, 1.f / 60.f, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    Time::SetTimeScale(c.timeScale);
    std::int64_t resumedIn = -1;
    Task<void> wait = WaitAndRecord(200ms, c.clock, resumedIn);
    Frames(120, c.frame);
    EXPECT_EQ(resumedIn, c.expected);
    EXPECT_EQ(wait.IsCompleted(), c.expected != -1);
  }
}

TEST_F(DelayTest, ADelayStartedInUpdateResumesAfterUpdateAndBeforeLateUpdate) {
  std::vector<std::string> log;
  auto& waiter = engine().ActiveScene().CreateGameObject().AddComponent<Waiter>();
  waiter.log = &log;
  Frames(14);
  // Started at 1/60 s in frame 1, due at 13/60 s: frame 13.
  EXPECT_EQ(waiter.resumedIn, 13);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
            (std::vector<std::string>{"update 13", "resumed 13", "late update 13"}));
}

TEST_F(DelayTest, RepeatedDelaysDoNotDrift) {
  // Forty-five waits of 200 ms, each started when the previous one resumed, end at 9 s.
  std::int64_t lastFrame = -1;
  auto loop = [&]() -> Task<void> {
    for (int i = 0; i < 45; ++i) co_await Delay(200ms);
    lastFrame = Time::FrameCount();
  };
  Task<void> waits = loop();
  Frames(600);
  EXPECT_EQ(lastFrame, 540);
}

TEST_F(DelayTest, CancellingADelayThrowsAtTheAwaitAtOnce) {
  CancellationTokenSource source;
  std::int64_t resumedIn = -1;
  Task<std::string> waiting = WaitCancellable(source.Token(), resumedIn);
  Frames(5);
  EXPECT_EQ(PendingDelayCount(), 1u);
  source.Cancel();
  ASSERT_TRUE(waiting.IsCompleted());
  EXPECT_EQ(waiting.Result(), "canceled");
  EXPECT_EQ(resumedIn, 5);
  EXPECT_EQ(PendingDelayCount(), 0u);

  Task<void> already = Delay(1s, source.Token());  // a cancelled token: cancelled at once
  EXPECT_TRUE(already.IsCanceled());
  EXPECT_TRUE(Delay(0ms).IsCompletedSuccessfully());
}

TEST_F(DelayTest, EngineShutdownFreesPendingWaitsWithoutResumingThem) {
  int alive = 0;
  bool delayResumed = false, frameResumed = false;
  CancellationTokenSource source;
  Task<void> delayed = HeldWait(Delay(10s, source.Token(), Clock::Real), Counted(alive), delayResumed);
  Task<void> nextFrame = HeldWait(NextFrame(), Counted(alive), frameResumed);
  EXPECT_EQ(alive, 2);
  engine_.reset();
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(delayResumed);
  EXPECT_FALSE(frameResumed);
  EXPECT_EQ(PendingDelayCount(), 0u);
  source.Cancel();  // its registration went with the wait

  // The next engine starts clean and delays work on it.
  engine_ = std::make_unique<Engine>();
  std::int64_t resumedIn = -1;
  Task<void> wait = WaitAndRecord(100ms, Clock::Game, resumedIn);
  Frames(6);
  EXPECT_EQ(resumedIn, 6);
}

TEST_F(DelayTest, NextFrameResumesInTheFollowingFrame) {
  std::vector<std::int64_t> frames;
  auto threeFrames = [&]() -> Task<void> {
    for (int i = 0; i < 3; ++i) {
      co_await NextFrame();
      frames.push_back(Time::FrameCount());
    }
  };
  Frames(2);
  Task<void> between = threeFrames();  // called between frames 2 and 3
  Frames(4);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{3, 4, 5}));

  // Called inside a frame before the queue drains, it still waits for the next frame.
  std::int64_t resumedIn = -1;
  Task<void> fromUpdate;
  auto waitFromUpdate = [&]() -> Task<void> {
    co_await NextFrame();
    resumedIn = Time::FrameCount();
  };
  HookId hook = 0;
  hook = engine().AddFrameHook(FramePhase::Update, [&] {
    fromUpdate = waitFromUpdate();
    engine().RemoveFrameHook(hook);
  });
  Frames(2);
  EXPECT_EQ(resumedIn, Time::FrameCount());
  EXPECT_EQ(resumedIn, 8);
}
