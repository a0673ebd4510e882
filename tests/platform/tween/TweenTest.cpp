// SPDX-License-Identifier: MIT
// Single tweens through real engine frames: the two clocks, exact ends at any frame rate,
// loops, delay, relative and speed-based ends, the transform shorthands and fixed steps.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/Color.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "test_support/EngineFixture.h"

using namespace platform;

using TweenTest = test_support::EngineTest;

// Steps single tweens through engine frames and checks values, callback counts and handle state
// against results worked out from duration, ease and frame length. A tween is configured by
// chained setters and moves only when frames run, so the setters come before the first step.
// Linear ease is set where a value is checked midway, since the expected number is then a plain
// proportion. The targets are mostly local variables captured by pointer or reference, so a tween
// must be finished or killed before they go out of scope.
TEST_F(TweenTest, ScaledClockFreezesAtTimeScaleZeroWhileUnscaledRuns) {
  float game = 0.f, real = 0.f;
  auto scaled = Tween::To(&game, 1.f, 1.f).SetEase(Ease::Linear);
  auto unscaled = Tween::To(&real, 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(Clock::Real);
  Time::SetTimeScale(0.f);
  Frames(30);
  EXPECT_EQ(game, 0.f);
  EXPECT_NEAR(real, 0.5f, 1e-5);
  Frames(30);
  EXPECT_EQ(real, 1.f);
  EXPECT_FALSE(unscaled.IsActive());
  // The frozen tween has made no progress, but it still counts as playing and goes on from there
  // once time runs again.
  EXPECT_TRUE(scaled.IsPlaying());

  Time::SetTimeScale(0.5f);
  scaled.SetTimeScale(2.f);  // its own factor on top of the clock
  // The factors multiply: 0.5 * 2 = 1, so 30 frames move the game value by the full 0.5 s.
  Frames(30);
  EXPECT_NEAR(game, 0.5f, 1e-5);
}

TEST_F(TweenTest, EndsExactlyOnItsLastFrameWhateverTheFrameLength) {
  struct Case {
    const char* name;
    float duration;
    float dt;
    int frames;  // the frame it completes on
  };
  // The frame count is the duration divided by the frame length, rounded up: 0.3 s frames reach
  // 0.9 s after three and pass 1 s on the fourth. Adding a rounded 1/60 sixty times need not give
  // exactly 1, yet the tween has to end on frame 60.
  const Case cases[] = {
      {"1 s at 60 fps", 1.f, 1.f / 60.f, 60}, {"1 s at 7 fps", 1.f, 1.f / 7.f, 7},
      {"1 s in 0.3 s frames", 1.f, 0.3f, 4},  {"one frame longer than the tween", 0.5f, 2.f, 1},
      {"zero duration", 0.f, 1.f / 60.f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float x = 0.1f;
    int updates = 0, completes = 0;
    auto t = Tween::To(&x, 0.7f, c.duration).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    Frames(c.frames - 1, c.dt);
    EXPECT_EQ(completes, 0);
    if (c.frames > 1) {
      EXPECT_LT(x, 0.7f);
    }
    Frames(1, c.dt);
    // Exact on purpose: the final value must be the requested end itself, not a start plus
    // difference that may have been rounded.
    EXPECT_EQ(x, 0.7f);
    EXPECT_EQ(completes, 1);
    // The completing frame also counts as an update, so even a zero duration gives one.
    EXPECT_EQ(updates, c.frames);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndForEver) {
  struct Case {
    const char* name;
    LoopType type;
    int loops;
    int frames;  // of 0.25 s
    float value;
    int stepCompletes;
    bool complete;
  };
  // Five frames are 1.25 s, a quarter into loop 2: restart gives 0.25, yoyo 1 - 0.25 = 0.75, and
  // incremental 1 + 0.25 = 1.25, as each loop begins where the last ended. The endless case runs
  // 41 frames, 10.25 s, for ten finished loops.
  const Case cases[] = {
      {"restart, in loop 2", LoopType::Restart, 3, 5, 0.25f, 1, false},
      {"restart, at the end", LoopType::Restart, 3, 12, 1.f, 3, true},
      {"yoyo, on the way back", LoopType::Yoyo, 2, 5, 0.75f, 1, false},
      {"yoyo, back at the start exactly", LoopType::Yoyo, 2, 8, 0.f, 2, true},
      {"yoyo, odd loops end at the end", LoopType::Yoyo, 3, 12, 1.f, 3, true},
      {"incremental, in loop 2", LoopType::Incremental, 2, 5, 1.25f, 1, false},
      {"incremental, at the end", LoopType::Incremental, 2, 8, 2.f, 2, true},
      {"for ever", LoopType::Restart, -1, 41, 0.25f, 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float x = 0.f;
    int steps = 0, completes = 0;
    auto t = Tween::To(&x, 1.f, 1.f)
                 .SetEase(Ease::Linear)
                 .SetLoops(c.loops, c.type)
                 .OnStepComplete([&] { ++steps; })
                 .OnComplete([&] { ++completes; });
    Frames(c.frames, 0.25f);
    EXPECT_EQ(x, c.value);
    EXPECT_EQ(steps, c.stepCompletes);
    EXPECT_EQ(completes, c.complete ? 1 : 0);
    EXPECT_EQ(t.IsActive(), !c.complete);
    // Unfinished cases still point at this round's x and counters. Without the kill, the next
    // round's frames would step them after those variables are gone.
    Tween::KillAll();
  }
}

TEST_F(TweenTest, EndlessTweenCompletesAtTheEndOfItsCurrentLoop) {
  float x = 0.f;
  int completes = 0;
  auto t = Tween::To(&x, 1.f, 1.f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  Frames(90);  // in loop 2, going back
  // 90 frames are 1.5 s, so the current loop is the one going back and its end is the start value,
  // 0. An endless tween has no last loop to jump to.
  t.Complete();
  EXPECT_EQ(x, 0.f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DelayRelativeEndAndStartValueReadWhenPlayBegins) {
  float x = 2.f;
  int starts = 0;
  auto t = Tween::To(&x, 3.f, 1.f).SetEase(Ease::Linear).SetRelative().SetDelay(0.5f).OnStart([&] { ++starts; });
  Frames(1, 0.25f);
  x = 4.f;  // changed during the delay: the tween starts from here
  Frames(1, 0.25f);
  EXPECT_EQ(starts, 1);
  // The relative end is taken from the value at the start of play: 4 + 3 = 7, not 2 + 3 = 5. Half
  // of the second played gives 4 + 1.5 = 5.5.
  Frames(2, 0.25f);
  EXPECT_EQ(x, 5.5f);
  Frames(2, 0.25f);
  EXPECT_EQ(x, 7.f);
  EXPECT_EQ(starts, 1);
  // The delay is not part of the elapsed time.
  EXPECT_EQ(t.Elapsed(), 1.f);
}

TEST_F(TweenTest, TransformShorthandsAndSpeedBasedMove) {
  auto& go = engine().ActiveScene().CreateGameObject("box");
  Transform& tr = go.GetTransform();
  // With SetSpeedBased the third argument is a speed, not a duration, so after 0.5 s x stands at
  // 2.5.
  auto move = Tween::MoveX(tr, 10.f, 5.f).SetSpeedBased().SetEase(Ease::Linear);
  Tween::LocalMoveY(tr, 3.f, 1.f).SetEase(Ease::Linear);  // another axis: the two do not fight
  Tween::Scale(tr, 2.f, 1.f);
  Tween::LocalRotate(tr, {0.f, 0.f, 350.f}, 1.f);  // the short way: -10 degrees
  Frames(30);
  EXPECT_NEAR(tr.Position().x, 2.5f, 1e-4);
  EXPECT_NEAR(tr.Position().y, 1.5f, 1e-4);
  EXPECT_FLOAT_EQ(move.Duration(), 2.f);  // 10 units at 5 per second
  Frames(30);
  EXPECT_EQ(tr.LocalScale(), glm::vec3(2.f));
  EXPECT_NEAR(tr.LocalEulerAngles().z, 350.f, 1e-3);
  EXPECT_NEAR(tr.Position().y, 3.f, 1e-5);
  Frames(60);
  EXPECT_EQ(tr.Position(), glm::vec3(10.f, 3.f, 0.f));

  const glm::quat turned = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
  Tween::RotateQuaternion(tr, turned, 0.5f);
  Frames(30);
  // A dot product near 1 means the two unit quaternions describe the same rotation.
  EXPECT_NEAR(glm::dot(tr.Rotation(), turned), 1.f, 1e-5);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, ColourAndFadeTweens) {
  Color tint = Color::White();
  Tween::To(&tint, Color(1.f, 0.f, 0.f, 1.f), 0.5f).SetEase(Ease::Linear);
  Color label(0.2f, 0.4f, 0.6f, 1.f);
  // Fade reads and writes through the two functions and changes alpha alone; the other channels
  // must come back as they were.
  Tween::Fade([&] { return label; }, [&](Color c) { label = c; }, 0.f, 0.5f);
  Frames(30);
  EXPECT_EQ(tint, Color(1.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(label, Color(0.2f, 0.4f, 0.6f, 0.f));
}

TEST_F(TweenTest, FixedUpdateTweenStepsWithFixedSteps) {
  float x = 0.f;
  int updates = 0;
  Tween::To(&x, 1.f, 0.1f).SetUpdate(UpdateType::Fixed).OnUpdate([&] { ++updates; });
  Frames(6);  // 0.1 s: five fixed steps of 0.02 s
  // Six frames have run, so a count of 5 shows that fixed steps drive the tween, not frames.
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(x, 1.f);
}

TEST_F(TweenTest, BadTimesAreLoggedAndReadAsZero) {
  ScopedLogCapture log(true);
  float x = 0.f;
  // NaN compares false with every number, so a plain test for a negative delay would let it
  // through.
  auto t = Tween::To(&x, 1.f, -2.f).SetDelay(std::nanf(""));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "duration -2"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "delay"));
  EXPECT_EQ(t.Duration(), 0.f);
  Frames(1);
  EXPECT_EQ(x, 1.f);
  // The handle still reports completion after the tween has ended.
  EXPECT_TRUE(t.IsComplete());
}
