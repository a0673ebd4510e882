// SPDX-License-Identifier: MIT
// The two clocks, fixed steps and the main-thread queue, through real engine frames.
#include <gtest/gtest.h>

#include <thread>

#include "platform/Engine.h"
#include "platform/MainThreadQueue.h"
#include "platform/Time.h"
#include "test_support/EngineFixture.h"

using namespace platform;
using test_support::EngineTest;

namespace {
// Steps a real engine and compares clocks, fixed steps, queued work and frame hooks with the frame
// count. Frames(n) runs n frames of 1/60 s here, while Step takes its own length. Callbacks store
// the frame number they ran in, which shows whether the queue ran them at once or held them back.
// The counter also checks that DeltaTime reads as the fixed step inside FixedUpdate.
class FixedCounter : public Component {
 public:
  int fixed = 0;

 protected:
  void FixedUpdate() override {
    ++fixed;
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::FixedDeltaTime());
  }
};
}  // namespace

TEST_F(EngineTest, ClocksAdvanceByTheStepAndGameTimeFollowsTimeScale) {
  Frames(60);
  EXPECT_NEAR(Time::GameTime(), 1.0, 1e-4);
  EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-4);
  // Scaling touches game time alone: the next 60 frames add 0.5 s to it, giving 1.5, and a full
  // second to the unscaled clock, giving 2.0.
  Time::SetTimeScale(0.5f);
  Frames(60);
  EXPECT_NEAR(Time::GameTime(), 1.5, 1e-4);
  EXPECT_NEAR(Time::UnscaledTime(), 2.0, 1e-4);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f / 60.f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.f / 60.f);
  EXPECT_EQ(Time::FrameCount(), 120);
}

TEST_F(EngineTest, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
  auto& counter = engine().ActiveScene().CreateGameObject().AddComponent<FixedCounter>();
  Frames(60);  // 1 s of game time at a 0.02 s fixed step
  EXPECT_EQ(counter.fixed, 50);
  Time::SetTimeScale(0.f);
  Frames(60);
  EXPECT_EQ(counter.fixed, 50);
  Time::SetTimeScale(1.f);
  engine().Step(1.f);  // a long frame runs at most MaxFixedStepsPerFrame steps
  EXPECT_EQ(counter.fixed, 50 + engine().MaxFixedStepsPerFrame);
}

TEST_F(EngineTest, BadTimeScaleIsRefused) {
  Time::SetTimeScale(-1.f);
  EXPECT_EQ(Time::TimeScale(), 1.f);
  // NaN compares false with everything, so a test for negative values alone would let it through.
  Time::SetTimeScale(std::nanf(""));
  EXPECT_EQ(Time::TimeScale(), 1.f);
}

TEST_F(EngineTest, QueueRunsWorkerPostsOnMainThreadAndDefersPostsMadeWhileDraining) {
  const auto mainId = std::this_thread::get_id();
  std::thread::id ranOn;
  std::int64_t ranInFrame = -1, nestedFrame = -1, nextFrame = -1;
  std::thread worker([&] {
    MainThreadQueue::Instance().Post([&] {
      ranOn = std::this_thread::get_id();
      ranInFrame = Time::FrameCount();
      MainThreadQueue::Instance().Post([&] { nestedFrame = Time::FrameCount(); });
    });
  });
  // Joining first puts the post in the queue before the frame starts, so frame 1 must run it.
  worker.join();
  engine().Step(0.01f);
  EXPECT_EQ(ranOn, mainId);
  EXPECT_EQ(ranInFrame, 1);
  EXPECT_EQ(nestedFrame, -1);
  // Posted between frames, so frame 2 is already the next one and there is no extra wait.
  MainThreadQueue::Instance().PostNextFrame([&] { nextFrame = Time::FrameCount(); });
  engine().Step(0.01f);
  EXPECT_EQ(nestedFrame, 2);
  EXPECT_EQ(nextFrame, 2);
}

TEST_F(EngineTest, NextFramePostedDuringUpdateSkipsThatFramesDrain) {
  std::int64_t ranIn = -1;
  const HookId hook = engine().AddFrameHook(FramePhase::Update, [&] {
    // Posted inside frame 3, so the callback must wait for frame 4.
    if (Time::FrameCount() == 3) MainThreadQueue::Instance().PostNextFrame([&] { ranIn = Time::FrameCount(); });
  });
  Frames(3);
  EXPECT_EQ(ranIn, -1);
  Frames(1);
  EXPECT_EQ(ranIn, 4);
  engine().RemoveFrameHook(hook);
}

TEST_F(EngineTest, FrameHooksRunInPhaseOrderAndCanRemoveThemselves) {
  std::vector<std::string> seen;
  // The hook needs its own id, which exists only once AddFrameHook returns, hence the variable
  // captured by reference.
  HookId late = 0;
  engine().AddFrameHook(FramePhase::Render, [&] { seen.push_back("render"); });
  late = engine().AddFrameHook(FramePhase::LateUpdate, [&] {
    seen.push_back("late");
    engine().RemoveFrameHook(late);
  });
  engine().AddFrameHook(
      FramePhase::Update, [&] { seen.push_back("update"); }, 1);
  // Added last but run first: within a phase the lower order value, -1 before 1, decides.
  engine().AddFrameHook(
      FramePhase::Update, [&] { seen.push_back("update-first"); }, -1);
  Frames(2);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"update-first", "update", "late", "render", "update-first", "update", "render"}));
}
