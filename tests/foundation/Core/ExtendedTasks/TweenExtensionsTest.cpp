// SPDX-License-Identifier: MIT
// Awaiting tweens, through real engine frames.
#include <gtest/gtest.h>

#include "foundation/Core/ExtendedTasks/TweenExtensions.h"
#include "platform/Time.h"
#include "test_support/EngineFixture.h"

using Core::ExtendedTasks::TweenExtensions;
using platform::Tween;
using test_support::EngineTest;

// Covers two ways to await a tween: OnCompleteAwaitable takes over the completion handler and
// drops one set earlier, while GetAwaiter adds its own beside those present. Both tasks end only
// when the tween completes.
TEST_F(EngineTest, OnCompleteAwaitableCompletesWithTheTweenAndReplacesEarlierHandlers) {
  float v = 0.f;
  bool earlier = false, callback = false;
  Tween tween = Tween::To(&v, 1.f, 0.25f).OnComplete([&] { earlier = true; });
  auto task = TweenExtensions::OnCompleteAwaitable(tween, [&] { callback = true; });
  Frames(10);
  EXPECT_FALSE(task.IsCompleted());
  Frames(10);
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_TRUE(task.Result() == tween);
  EXPECT_TRUE(callback);
  EXPECT_FALSE(earlier);
  // The callback is optional, and a tween of zero length still needs a frame run before its task
  // is checked.
  auto noCallback = TweenExtensions::OnCompleteAwaitable(Tween::To(&v, 0.f, 0.f));
  Frames(1);
  EXPECT_TRUE(noCallback.IsCompletedSuccessfully());
}

TEST_F(EngineTest, AwaitedTweenKeepsItsHandlersAndResumesOnTheUnscaledClockAtTimeScaleZero) {
  float v = 0.f;
  bool other = false, resumed = false;
  // Without the real clock the tween would stand still at time scale zero, and the flow would
  // never resume.
  Tween tween = Tween::To(&v, 1.f, 0.5f).SetUpdate(platform::Clock::Real);
  tween.AddOnComplete([&] { other = true; });
  auto flow = [&]() -> platform::Task<void> {
    co_await TweenExtensions::GetAwaiter(tween);
    resumed = true;
  };
  platform::Time::SetTimeScale(0.f);
  auto task = flow();
  Frames(40);
  EXPECT_TRUE(resumed);
  EXPECT_TRUE(other);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

// Killing is not completing: code awaiting a killed tween never resumes. The 60 further frames are
// more than the half second needs, since 40 suffice in the test above.
TEST_F(EngineTest, KilledTweenLeavesItsTaskPending) {
  float v = 0.f;
  Tween tween = Tween::To(&v, 1.f, 0.5f);
  auto task = TweenExtensions::GetAwaiter(tween);
  Frames(5);
  tween.Kill();
  Frames(60);
  EXPECT_FALSE(task.IsCompleted());
}
