// SPDX-License-Identifier: MIT
// Canvas tweens through real frames: each property reaches its end on the clock it was given
// (also at time scale 0 on the real clock, never on the game clock), a punch comes back to its
// start, and one kill by the element's transform stops all its pose tweens.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/CanvasGroup.h"
#include "platform/CanvasTweens.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "tests/platform/canvas/CanvasFixture.h"

namespace canvas_test {
namespace {

using platform::Clock;
using platform::Color;
using platform::Time;
using platform::Tween;
namespace CanvasTweens = platform::CanvasTweens;

// Runs tweens on real canvas elements by stepping frames, then reads the element back to see where
// each property ended. The tests build their elements through the shared fixture and start tweens
// on a rect, image, group or transform. They then call Frames, because a tween moves only as
// frames pass. The clock given to SetUpdate and the global time scale decide which tweens advance,
// so a test that changes the scale has to set it back before it expects game-clock tweens to
// finish. The last test covers ownership: which object a tween is killed by, and what happens when
// that object is destroyed.
class Tweens : public CanvasTest {};

TEST_F(Tweens, EachReachesItsEndOnItsClockAtTimeScaleZero) {
  platform::Canvas& canvas = MakeCanvas();
  auto& realImage = MakeImage(canvas, "Real", {0, 0}, {100, 100});
  auto& gameImage = MakeImage(canvas, "Game", {0, 0}, {100, 100});
  auto& group = canvas.GetGameObject().AddComponent<platform::CanvasGroup>();
  realImage.color = Color(0.2f, 0.4f, 0.6f, 1.f);
  Time::SetTimeScale(0.f);

  // Both images get the same three tweens and differ only in the clock, so any difference
  // afterwards comes from the clock alone.
  for (auto* image : {&realImage, &gameImage}) {
    const Clock clock = image == &realImage ? Clock::Real : Clock::Game;
    auto& rect = *image->GetRectTransform();
    CanvasTweens::AnchorPos(rect, {100, -50}, 0.5f).SetUpdate(clock);
    CanvasTweens::SizeDelta(rect, {300, 20}, 0.5f).SetUpdate(clock);
    CanvasTweens::FillAmount(*image, 0.25f, 0.5f).SetUpdate(clock);
  }
  CanvasTweens::Fade(realImage, 0.f, 0.5f).SetUpdate(Clock::Real);
  // The game image's colour runs on the real clock while its pose and fill run on the game clock:
  // the clock belongs to the tween, not to the element.
  CanvasTweens::ColorTo(gameImage, Color(1, 0, 0, 0.5f), 0.5f).SetUpdate(Clock::Real);
  CanvasTweens::Fade(group, 0.3f, 0.5f).SetUpdate(Clock::Real);
  // The tweens last 0.5 s, which is 30 frames at 60 a second; one more frame keeps rounding from
  // leaving them just short of the end.
  Frames(31);

  EXPECT_EQ(realImage.GetRectTransform()->AnchoredPosition(), glm::vec2(100, -50));
  // The anchored offset is added to the screen centre: 540 + 100 = 640 and 960 - 50 = 910.
  EXPECT_EQ(realImage.GetTransform().Position(), glm::vec3(640, 910, 0)) << "where it is on the screen";
  EXPECT_EQ(realImage.GetRectTransform()->SizeDelta(), glm::vec2(300, 20));
  EXPECT_FLOAT_EQ(realImage.FillAmount(), 0.25f);
  EXPECT_EQ(realImage.color, Color(0.2f, 0.4f, 0.6f, 0.f)) << "a fade leaves red, green and blue";
  EXPECT_EQ(gameImage.color, Color(1, 0, 0, 0.5f));
  EXPECT_FLOAT_EQ(group.alpha, 0.3f);
  // The image's own 0.5 times the 0.3 of the group on the canvas object.
  EXPECT_FLOAT_EQ(gameImage.EffectiveAlpha(), 0.15f);

  EXPECT_EQ(gameImage.GetRectTransform()->AnchoredPosition(), glm::vec2(0, 0)) << "game time stands still";
  EXPECT_EQ(gameImage.GetRectTransform()->SizeDelta(), glm::vec2(100, 100));
  EXPECT_FLOAT_EQ(gameImage.FillAmount(), 1.f);
  Time::SetTimeScale(1.f);
  Frames(31);
  EXPECT_EQ(gameImage.GetRectTransform()->AnchoredPosition(), glm::vec2(100, -50));
  EXPECT_FLOAT_EQ(gameImage.FillAmount(), 0.25f);
}

TEST_F(Tweens, APunchSwingsBothWaysAndEndsWhereItStarted) {
  platform::Canvas& canvas = MakeCanvas();
  auto& rect = MakeElement(canvas, "Counter", {0, 0}, {100, 100});
  platform::Transform& t = rect.GetTransform();
  t.SetLocalScale({1.5f, 1.5f, 1.f});
  CanvasTweens::PunchScale(t, {0.5f, 0.5f, 0.f}, 1.f, 4, 1.f).SetUpdate(Clock::Real);
  // Both start outside the range the scale can take, so the first frame replaces them.
  float most = 0.f, least = 10.f;
  for (int i = 0; i < 59; ++i) {
    Frames(1);
    most = std::max(most, t.LocalScale().x);
    least = std::min(least, t.LocalScale().x);
    EXPECT_FLOAT_EQ(t.LocalScale().z, 1.f);
  }
  EXPECT_NEAR(most, 2.f, 0.02f) << "out by the punch";
  // The start is 1.5 and the punch 0.5, so a full swing back would reach 1.0; the two bounds
  // require a visible but damped one.
  EXPECT_LT(least, 1.2f) << "and back past the start";
  EXPECT_GT(least, 1.f) << "by a smaller swing";
  Frames(2);
  EXPECT_EQ(t.LocalScale(), glm::vec3(1.5f, 1.5f, 1.f));
  EXPECT_EQ(Tween::ActiveCount(), 0u);

  // Without elasticity it never goes below the start.
  CanvasTweens::PunchScale(t, {0.5f, 0.5f, 0.f}, 1.f, 4, 0.f);
  least = 10.f;
  for (int i = 0; i < 61; ++i) {
    Frames(1);
    least = std::min(least, t.LocalScale().x);
  }
  EXPECT_FLOAT_EQ(least, 1.5f);
}

TEST_F(Tweens, OneKillByTheTransformStopsEveryPoseTweenAndDeadElementsEndQuietly) {
  platform::Canvas& canvas = MakeCanvas();
  auto& image = MakeImage(canvas, "Coin", {0, 0}, {50, 50});
  auto& rect = *image.GetRectTransform();
  platform::Transform& t = rect.GetTransform();
  Tween move = CanvasTweens::AnchorPos(rect, {200, 0}, 1.f);
  Tween x = CanvasTweens::AnchorPosX(rect, 50, 1.f);
  Tween y = CanvasTweens::AnchorPosY(rect, 50, 1.f);
  Tween size = CanvasTweens::SizeDelta(rect, {10, 10}, 1.f);
  Tween scale = Tween::Scale(t, 2.f, 1.f);
  Tween turn = Tween::LocalRotate(t, {0, 0, 90}, 1.f);
  Tween punch = CanvasTweens::PunchScale(t, {1, 1, 0}, 1.f);
  Tween color = CanvasTweens::ColorTo(image, Color(0, 0, 0, 1), 1.f);
  Frames(5);
  // The seven are move, x, y, size, scale, turn and punch. Three of them drive the anchored
  // position together, so starting one does not end the others.
  EXPECT_EQ(Tween::KillByTarget(t), 7);
  for (const Tween* tween : {&move, &x, &y, &size, &scale, &turn, &punch}) EXPECT_FALSE(tween->IsActive());
  EXPECT_TRUE(color.IsActive()) << "a graphic's colour is the graphic's own";

  Tween fill = CanvasTweens::FillAmount(image, 0.f, 1.f);
  Tween again = CanvasTweens::AnchorPos(rect, {0, 300}, 1.f);
  // Destroying the object must also end the colour tween, which the kill by transform left
  // running.
  platform::Destroy(image.GetGameObject());
  Frames(2);
  EXPECT_FALSE(fill.IsActive());
  EXPECT_FALSE(again.IsActive());
  EXPECT_FALSE(color.IsActive());
}

}  // namespace
}  // namespace canvas_test
