// SPDX-License-Identifier: MIT
// The error banner, the spinner and the button pulse on a real canvas, stepped with the game's
// time scale at 0: they run on the real clock. The banner's entrance ends; the loops never do,
// and only a disable ends them, leaving the element where it was; an enable starts again from
// the recorded pose.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/Graphic.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "test_support/EngineFixture.h"
#include "tests/ui/UI/CanvasObjects.h"
#include "ui/UI/Animation/ErrorElementAnimation.h"
#include "ui/UI/Animation/RotationAnimation.h"
#include "ui/UI/Animation/ShopAnimations/ButtonBounceLoopAnimation.h"

using UI::Animation::ErrorElementAnimation;
using UI::Animation::RotationAnimation;
using UI::Animation::ShopAnimations::ButtonBounceLoopAnimation;

namespace {

// Frames of 50 ms: the steps of the tables fall on frame boundaries.
constexpr float kDt = 0.05f;

class StandaloneTweensTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = &test_support::MakeCanvas(engine());
    platform::Time::SetTimeScale(0.f);
  }
  void TearDown() override {
    platform::Time::SetTimeScale(1.f);
    EngineTest::TearDown();
  }

  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

  /// An element at anchored (120, 40), built inactive so that the member added next wakes with
  /// its references set.
  platform::RectTransform& Element(const char* name) {
    return test_support::MakeElement(engine(), name, canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {200.f, 80.f}, {120.f, 40.f}},
                                     false);
  }

  static float ZDegrees(const platform::Transform& t) { return glm::degrees(glm::eulerAngles(t.LocalRotation()).z); }

  platform::RectTransform* canvas = nullptr;
};

}  // namespace

TEST_F(StandaloneTweensTest, TheErrorBannerPopsUpRisesAndFadesOutInUnderTwoSecondsAndEnds) {
  platform::RectTransform& rect = Element("ErrorBanner");
  auto& image = rect.GetGameObject().AddComponent<platform::Image>();
  image.color = platform::Color(0.9f, 0.2f, 0.2f, 0.8f);
  platform::RectTransform& textRect = test_support::MakeElement(engine(), "Text", &rect);
  auto& text = textRect.GetGameObject().AddComponent<platform::Text>();
  text.color = platform::Color(1.f, 1.f, 1.f, 1.f);
  auto& banner = rect.GetGameObject().AddComponent<ErrorElementAnimation>();
  banner.animatedRT = &rect;
  banner.text = &text;
  banner.image = &image;
  rect.GetGameObject().SetActive(true);

  // Snapped at once: the recorded x, y -352, scale 0, the colours as they were.
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(120.f, -352.f));
  EXPECT_EQ(rect.GetTransform().LocalScale(), glm::vec3(0.f));

  // One frame per step of the entrance: each ends on its frame.
  Frames(1, 0.1f);
  EXPECT_NEAR(rect.AnchoredPosition().y, -216.f, 1e-2f);
  EXPECT_NEAR(rect.GetTransform().LocalScale().x, 1.f, 1e-4f);
  Frames(1, 0.15f);
  EXPECT_NEAR(rect.AnchoredPosition().y, -55.f, 1e-2f);
  Frames(1, 0.08f);
  EXPECT_NEAR(rect.AnchoredPosition().y, -26.524f, 1e-2f);
  Frames(1, 0.66f);
  EXPECT_NEAR(rect.AnchoredPosition().y, 214.45f, 1e-2f);
  EXPECT_NEAR(text.color.a, 1.f, 1e-4f) << "the fade is the last step";
  EXPECT_TRUE(banner.animationSequence.IsPlaying());
  Frames(1, 1.f);
  EXPECT_NEAR(rect.AnchoredPosition().x, 120.f, 1e-4f);
  EXPECT_NEAR(rect.AnchoredPosition().y, 421.f, 1e-2f);
  EXPECT_NEAR(rect.GetTransform().LocalScale().x, 0.8f, 1e-4f);
  EXPECT_NEAR(text.color.a, 0.f, 1e-4f);
  EXPECT_NEAR(image.color.a, 0.f, 1e-4f);
  EXPECT_NEAR(image.color.r, 0.9f, 1e-4f);
  EXPECT_FALSE(banner.animationSequence.IsActive()) << "the entrance ends";
  EXPECT_FALSE(platform::Tween::IsTweening(rect.GetTransform()));

  // Enabled again: from the snap, with the colours recorded at creation.
  rect.GetGameObject().SetActive(false);
  rect.GetGameObject().SetActive(true);
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(120.f, -352.f));
  EXPECT_FLOAT_EQ(image.color.a, 0.8f);
  EXPECT_FLOAT_EQ(text.color.a, 1.f);
}

TEST_F(StandaloneTweensTest, TheSpinnerTurnsAWholeRevolutionClockwiseEverySecondForEver) {
  platform::RectTransform& rect = Element("Spinner");
  rect.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(30.f), glm::vec3(0.f, 0.f, 1.f)));
  auto& spinner = rect.GetGameObject().AddComponent<RotationAnimation>();
  spinner.animatedRT = &rect;
  rect.GetGameObject().SetActive(true);

  // From 30 degrees to -360: a whole turn and more, not the shortest way.
  Seconds(0.25f);
  const float quarter = ZDegrees(rect.GetTransform());
  EXPECT_LT(quarter, 30.f) << "turns clockwise";
  Seconds(0.25f);
  EXPECT_NE(ZDegrees(rect.GetTransform()), quarter);

  Seconds(60.f);
  EXPECT_TRUE(spinner.sequence.IsPlaying()) << "a loop never completes";
  EXPECT_FALSE(spinner.sequence.IsComplete());

  Seconds(0.5f);
  const glm::quat stoppedAt = rect.GetTransform().LocalRotation();
  spinner.SetEnabled(false);
  EXPECT_FALSE(spinner.sequence.IsActive());
  EXPECT_FALSE(platform::Tween::IsTweening(rect.GetTransform()));
  Seconds(1.f);
  EXPECT_EQ(rect.GetTransform().LocalRotation(), stoppedAt) << "left where it stopped";

  spinner.SetEnabled(true);
  EXPECT_NEAR(ZDegrees(rect.GetTransform()), 30.f, 1e-3f) << "starts again from the recorded rotation";
  EXPECT_TRUE(spinner.sequence.IsPlaying());
}

TEST_F(StandaloneTweensTest, TheButtonPulsesFromScaleOneForEverUntilDisabled) {
  platform::RectTransform& rect = Element("ShopButton");
  rect.GetTransform().SetLocalScale(glm::vec3(0.5f));
  auto& pulse = rect.GetGameObject().AddComponent<ButtonBounceLoopAnimation>();
  pulse.animatedRT = &rect;
  rect.GetGameObject().SetActive(true);
  EXPECT_EQ(rect.GetTransform().LocalScale(), glm::vec3(1.f)) << "starts from 1 whatever the element's scale";

  Seconds(0.5f);
  EXPECT_NEAR(rect.GetTransform().LocalScale().x, 1.03f, 1e-4f);
  Seconds(0.85f);  // back to 1 in 0.83 s, then 20 ms into the next pulse
  EXPECT_GT(rect.GetTransform().LocalScale().x, 1.f);
  EXPECT_LT(rect.GetTransform().LocalScale().x, 1.003f);

  bool completed = false;
  pulse.sequence.OnComplete([&] { completed = true; });
  Seconds(120.f);
  EXPECT_FALSE(completed) << "a loop never completes";
  EXPECT_TRUE(pulse.sequence.IsPlaying());

  Seconds(0.25f);
  const glm::vec3 stoppedAt = rect.GetTransform().LocalScale();
  rect.GetGameObject().SetActive(false);
  EXPECT_FALSE(platform::Tween::IsTweening(rect.GetTransform()));
  Seconds(1.f);
  EXPECT_EQ(rect.GetTransform().LocalScale(), stoppedAt);
  EXPECT_FALSE(completed);
}
