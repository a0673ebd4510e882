// SPDX-License-Identifier: MIT
// Sequences through real engine frames: timeline order across seams for any frame length,
// leftover time carried into the next part, loops, nesting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "test_support/EngineFixture.h"

using namespace platform;

using SequenceTest = test_support::EngineTest;

// Builds sequences from tweens, intervals and callbacks, steps them through engine frames and
// compares the event log and the animated values with a timeline worked out by hand. The tweens
// write through pointers into local floats and the callbacks append to local logs, so these locals
// have to outlive the running sequence. Parts are added before the first frame, because a started
// sequence refuses more. Frame lengths vary from a fraction of a part to longer than the whole
// sequence, so seams fall on frame ends as well as inside frames.
TEST_F(SequenceTest, PartsAndCallbacksRunOnceInTimelineOrderWhateverTheFrameLength) {
  const float frameLengths[] = {10.f, 1.f / 60.f, 0.5f, 0.7f};
  for (const float dt : frameLengths) {
    SCOPED_TRACE(::testing::Message() << "frames of " << dt << " s");
    std::vector<std::string> log;
    // The name is captured by value because the parameter is gone by the time the callbacks run.
    // The log is captured by reference and is new for each frame length.
    auto part = [&](float* v, float duration, const char* name) {
      return Tween::To(v, 1.f, duration)
          .OnStart([&log, name] { log.push_back(std::string(name) + " start"); })
          .OnComplete([&log, name] { log.push_back(std::string(name) + " complete"); });
    };
    float a = 0.f, b = 0.f, c = 0.f, d = 0.f;
    // After the prepended 0.5 s: a [0.5, 1.5], d at 0.75 (zero length), c1 at 1.5,
    // b [1.5, 2], c [1.5, 2.5], a 0.5 s interval, c2 at 3.
    auto seq = Sequence::Create()
                   .Append(part(&a, 1.f, "a"))
                   .AppendCallback([&] { log.push_back("c1"); })
                   .Append(part(&b, 0.5f, "b"))
                   .Join(part(&c, 1.f, "c"))
                   .AppendInterval(0.5f)
                   .AppendCallback([&] { log.push_back("c2"); })
                   .Insert(0.25f, part(&d, 0.f, "d"))
                   .PrependInterval(0.5f)
                   .OnComplete([&] { log.push_back("sequence complete"); });
    EXPECT_EQ(Tween::ActiveCount(), 1u);  // the parts belong to the sequence
    // 0.5 s prepended + 1 s for a + 1 s for the longer of b and c + 0.5 s of interval. Join starts
    // c together with b, so the interval follows c's end at 2.5 s, not b's at 2 s.
    EXPECT_FLOAT_EQ(seq.Duration(), 3.f);
    // The shortest frames need about 180 steps for 3 s, so the limit of 400 only stops a sequence
    // that fails to end.
    engine().RunUntil([&] { return !seq.IsActive(); }, 400, dt);
    // Events that share the time 1.5 s have a fixed order: a ends first, then c1, b and c follow
    // as they were added.
    const std::vector<std::string> expected = {"a start",    "d start", "d complete",       "a complete",
                                               "c1",         "b start", "c start",          "b complete",
                                               "c complete", "c2",      "sequence complete"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 1.f);
    EXPECT_EQ(c, 1.f);
    EXPECT_EQ(d, 1.f);
  }
}

TEST_F(SequenceTest, LeftoverTimeCarriesIntoTheNextPartWhichStartsFromThePreviousEnd) {
  float v = 0.f;
  auto seq = Sequence::Create()
                 .Append(Tween::To(&v, 2.f, 1.f).SetEase(Ease::Linear))
                 .Append(Tween::To(&v, 0.f, 1.f).SetEase(Ease::Linear));
  // With the leftover carried over, the second part has played 0.5 s: 2 - 2 * 0.5 = 1. Had it been
  // dropped at the seam, v would still be near 2.
  Frames(2, 0.75f);         // 1.5 s: the first part ended 0.5 s into the frame
  EXPECT_FLOAT_EQ(v, 1.f);  // halfway from 2 (not from the 0 the value had when built) to 0
  Frames(1, 0.75f);
  EXPECT_EQ(v, 0.f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, RestartAndYoyoLoops) {
  struct Case {
    const char* name;
    LoopType type;
    float v, w;            // at 2.5 s, in the second loop
    float endV, endW;      // at 4 s
    int callbacksAtStart;  // forward passes through time 0
  };
  // One loop lasts 2 s, v moving in the first second and w in the next. At 2.5 s a restarted loop
  // stands at 0.5 s, with w rewound to 0; a yoyo loop runs backwards and stands at 2 - 0.5 = 1.5
  // s, so v is still 1 and w is 0.5. Arriving back at time 0 in reverse does not fire the callback
  // again.
  const Case cases[] = {
      {"restart", LoopType::Restart, 0.5f, 0.f, 1.f, 1.f, 2},
      {"yoyo", LoopType::Yoyo, 1.f, 0.5f, 0.f, 0.f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float v = 0.f, w = 0.f;
    int atStart = 0, loopsEnded = 0;
    auto seq = Sequence::Create()
                   .InsertCallback(0.f, [&] { ++atStart; })
                   .Append(Tween::To(&v, 1.f, 1.f).SetEase(Ease::Linear))
                   .Append(Tween::To(&w, 1.f, 1.f).SetEase(Ease::Linear))
                   .SetLoops(2, c.type)
                   .OnStepComplete([&] { ++loopsEnded; });
    Frames(10, 0.25f);
    EXPECT_EQ(v, c.v);
    EXPECT_EQ(w, c.w);
    Frames(6, 0.25f);
    EXPECT_EQ(v, c.endV);
    EXPECT_EQ(w, c.endW);
    EXPECT_EQ(atStart, c.callbacksAtStart);
    EXPECT_EQ(loopsEnded, 2);
    EXPECT_FALSE(seq.IsActive());
  }
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
  std::vector<std::string> log;
  float u = 0.f, v = 0.f;
  auto inner =
      Sequence::Create().Append(Tween::To(&v, 1.f, 0.5f)).AppendCallback([&] { log.push_back("inner"); }).SetLoops(2);
  auto outer =
      Sequence::Create().Append(Tween::To(&u, 1.f, 0.5f)).Append(inner).AppendCallback([&] { log.push_back("outer"); });
  // The inner sequence counts with both its loops: 0.5 + 2 * 0.5 = 1.5 s. The single 5 s frame
  // below must still play each loop, so "inner" is logged twice before "outer".
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  Frames(1, 5.f);
  EXPECT_EQ(u, 1.f);
  EXPECT_EQ(v, 1.f);
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner", "outer"}));
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, PartsCannotBeAddedOnceStartedAndPartsAreDrivenByTheirSequence) {
  ScopedLogCapture log(true);
  float x = 0.f, y = 0.f;
  auto part = Tween::To(&x, 1.f, 1.f);
  auto seq = Sequence::Create().Append(part);
  part.Kill();  // ignored: the sequence drives it
  EXPECT_TRUE(part.IsActive());
  Frames(1);
  seq.Append(Tween::To(&y, 1.f, 1.f));  // refused: the sequence has started
  // The refused part adds nothing; had it been taken, the duration would be 2 s.
  EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "inside a sequence"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "has not started"));
  // Killing the sequence also ends the part that could not be killed by its own handle.
  seq.Kill();
  EXPECT_FALSE(part.IsActive());
}
