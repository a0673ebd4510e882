// SPDX-License-Identifier: MIT
// Curve evaluation against values worked out by hand from the Hermite form
//   v(s) = h00 v0 + h10 dt m0 + h01 v1 + h11 dt m1,  s = (t - t0) / dt,
//   h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2.
#include <gtest/gtest.h>

#include <limits>

#include "platform/AnimationCurve.h"

using platform::AnimationCurve;
using platform::CurveWrapMode;
using platform::Keyframe;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Case {
  const char* name;
  AnimationCurve curve;
  float t;
  float expected;
};

AnimationCurve Wrapped(AnimationCurve c, CurveWrapMode pre, CurveWrapMode post) {
  c.SetPreWrapMode(pre);
  c.SetPostWrapMode(post);
  return c;
}

}  // namespace

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndEnds) {
  // Keys (0, 0, out 2) and (2, 1, in -1): at t = 0.5, s = 0.25, dt = 2:
  // h10 = 0.140625, h01 = 0.15625, h11 = -0.046875 -> 0.140625*2*2 + 0.15625 + (-0.046875)*2*(-1) = 0.8125.
  const AnimationCurve tangents{{0.f, 0.f, 0.f, 2.f}, {2.f, 1.f, -1.f, 0.f}};
  // Three keys; the middle segment (1, 4, out 0) -> (3, 0, in 0) at t = 2.5: s = 0.75,
  // h00 = 0.15625, h01 = 0.84375 -> 4 * 0.15625 = 0.625.
  const AnimationCurve three{{0.f, 0.f, 0.f, 0.f}, {1.f, 4.f, 0.f, 0.f}, {3.f, 0.f, 0.f, 0.f}};
  const AnimationCurve linear = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  const Case cases[] = {
      {"tangents shape the segment", tangents, 0.5f, 0.8125f},
      {"key time gives the key value", tangents, 2.f, 1.f},
      {"middle segment of three keys", three, 2.5f, 0.625f},
      {"linear in the middle", AnimationCurve::Linear(1.f, 2.f, 3.f, 6.f), 2.5f, 5.f},
      {"ease in-out is smoothstep: 3s^2 - 2s^3 at s = 0.25", AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f), 0.25f,
       0.15625f},
      {"ease in-out scaled in time and value", AnimationCurve::EaseInOut(2.f, 10.f, 4.f, 20.f), 3.f, 15.f},
      {"constant", AnimationCurve::Constant(0.f, 1.f, 0.3f), 0.6f, 0.3f},
      {"clamped before the first key", tangents, -5.f, 0.f},
      {"clamped after the last key", tangents, 9.f, 1.f},
      {"no keys", AnimationCurve{}, 0.5f, 0.f},
      {"one key everywhere", AnimationCurve{{1.f, 7.f, 3.f, 3.f}}, -2.f, 7.f},
      {"an infinite tangent holds the earlier value", AnimationCurve{{0.f, 1.f, 0.f, kInf}, {1.f, 5.f, 0.f, 0.f}},
       0.99f, 1.f},
      {"loop after the end", Wrapped(linear, CurveWrapMode::Clamp, CurveWrapMode::Loop), 2.25f, 0.25f},
      {"loop before the start", Wrapped(linear, CurveWrapMode::Loop, CurveWrapMode::Clamp), -0.25f, 0.75f},
      {"ping-pong on the way back", Wrapped(linear, CurveWrapMode::Clamp, CurveWrapMode::PingPong), 1.25f, 0.75f},
      {"ping-pong on the next way out", Wrapped(linear, CurveWrapMode::Clamp, CurveWrapMode::PingPong), 2.25f, 0.25f},
      {"ping-pong before the start", Wrapped(linear, CurveWrapMode::PingPong, CurveWrapMode::Clamp), -0.25f, 0.25f},
      {"wrap modes ignore infinity", Wrapped(linear, CurveWrapMode::Loop, CurveWrapMode::Loop), kInf, 1.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f);
  }
}

TEST(AnimationCurveTest, KeepsKeysInTimeOrder) {
  AnimationCurve curve{{1.f, 10.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.f}};
  ASSERT_EQ(curve.Length(), 2u);
  EXPECT_EQ(curve[0].time, 0.f);
  EXPECT_EQ(curve.AddKey(0.5f, 5.f), 1u);
  EXPECT_EQ(curve.AddKey(2.f, 20.f), 3u);
  EXPECT_EQ(curve.Keys().back().value, 20.f);
  EXPECT_NEAR(curve.Evaluate(0.5f), 5.f, 1e-6f);
  EXPECT_TRUE(curve.RemoveKey(1));
  EXPECT_FALSE(curve.RemoveKey(3));
  EXPECT_EQ(curve.Length(), 3u);
  // Flat keys at 0 and 1: halfway is the plain average.
  EXPECT_NEAR(curve.Evaluate(0.5f), 5.f, 1e-6f);
}
