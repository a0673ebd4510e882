// SPDX-License-Identifier: MIT
// The ease table against values worked out by hand from the published curves, and a custom curve
// driving a real tween.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Ease.h"
#include "platform/Tween.h"
#include "test_support/EngineFixture.h"

using namespace platform;

namespace {

struct EaseCase {
  Ease ease;
  float t;
  double expected;
};

// 1 − cos(π/4), sin(π/4), √0.75 and the Back/Bounce/Elastic points are exact by hand:
// OutBack(½) = 1 − 2.70158/8 + 1.70158/4; OutBounce(½) = 7.5625·(1/22)² + 0.75;
// OutElastic(½) = 2⁻⁵·sin(150°) + 1.
constexpr EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.25},          {Ease::InQuad, 0.5f, 0.25},        {Ease::OutQuad, 0.5f, 0.75},
    {Ease::InOutQuad, 0.25f, 0.125},      {Ease::InOutQuad, 0.75f, 0.875},   {Ease::InCubic, 0.5f, 0.125},
    {Ease::OutCubic, 0.5f, 0.875},        {Ease::InOutCubic, 0.25f, 0.0625}, {Ease::InOutCubic, 0.75f, 0.9375},
    {Ease::InSine, 0.5f, 0.29289322},     {Ease::OutSine, 0.5f, 0.70710678}, {Ease::InOutSine, 0.25f, 0.14644661},
    {Ease::InOutSine, 0.5f, 0.5},         {Ease::InExpo, 0.5f, 0.03125},     {Ease::OutCirc, 0.5f, 0.8660254},
    {Ease::OutBack, 0.5f, 1.0876975},     {Ease::InBack, 0.5f, -0.0876975},  {Ease::OutBounce, 0.5f, 0.765625},
    {Ease::OutBounce, 0.25f, 0.47265625}, {Ease::InBounce, 0.5f, 0.234375},  {Ease::OutElastic, 0.5f, 1.015625},
};

}  // namespace

TEST(EaseTest, CurvesMatchReferenceValues) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << EaseName(c.ease) << " at " << c.t);
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-6);
  }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (int i = 0; i < EaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(ease));
    EXPECT_EQ(EvaluateEase(ease, 0.f), 0.f);
    EXPECT_EQ(EvaluateEase(ease, 1.f), 1.f);
    EXPECT_EQ(EvaluateEase(ease, -3.f), 0.f);
    EXPECT_EQ(EvaluateEase(ease, 7.f), 1.f);
    EXPECT_EQ(EvaluateEase(ease, std::nanf("")), 0.f);
  }
}

using CustomEaseTest = test_support::EngineTest;

TEST_F(CustomEaseTest, KeyframeCurveShapesTheTweenAndKeepsItsOwnEnds) {
  // Keyframes (0, 0), (0.5, 1), (1, 0) with straight lines between: out and back again.
  auto curve = [](float t) { return t < 0.5f ? 2.f * t : 2.f * (1.f - t); };
  float x = 0.f;
  auto t = Tween::To(&x, 10.f, 1.f).SetEase(curve);
  Frames(15);
  EXPECT_NEAR(x, 5.f, 1e-4);
  Frames(15);
  EXPECT_NEAR(x, 10.f, 1e-4);
  Frames(30);
  EXPECT_NEAR(x, 0.f, 1e-4);
  EXPECT_FALSE(t.IsActive());
}
