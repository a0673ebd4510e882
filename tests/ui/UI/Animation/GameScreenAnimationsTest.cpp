// SPDX-License-Identifier: MIT
// The game screen's element tweens on elements of a real canvas, stepped headless at 60 frames
// per second. Each runs in real time: the tests stop game time (time scale 0) to show it.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "test_support/EngineFixture.h"
#include "ui/UI/Animation/GameScreenAnimations/BossTitleShowAnimation.h"
#include "ui/UI/Animation/GameScreenAnimations/HealthBarShowAnimation.h"
#include "ui/UI/Animation/GameScreenAnimations/KIllCounterBounceAnimation.h"
#include "ui/UI/Animation/GameScreenAnimations/LevelNumberShowAnimation.h"
#include "ui/UI/Animation/GameScreenAnimations/TimingTapWidgetShowAnimation.h"

namespace {

using namespace UI::Animation::GameScreenAnimations;

constexpr int kFps = 60;

/// Frames that end at or just past `seconds`, and the last frames that end before it.
int FramesAfter(float seconds) { return static_cast<int>(std::ceil(seconds * kFps - 1e-3f)); }
// The last frame still short of the given moment: 0.08 s is 4.8 frames, so FramesAfter gives 5 and
// this gives 4. When the moment falls exactly on a frame, as 0.05 s does on frame 3, that frame
// counts as after, and the small subtraction in FramesAfter keeps float noise from pushing it to
// 4.
int FramesBefore(float seconds) { return FramesAfter(seconds) - 1; }
// One frame of margin past the end, for checks that need a step finished but not an exact frame.
// Chained calls add their margins up.
int FramesFor(float seconds) { return FramesAfter(seconds) + 1; }

class GameScreenAnimationsTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene_ = &engine().CreateScene("Ui");
    auto& canvas = scene_->CreateGameObject("Canvas");
    canvas.AddComponent<platform::RectTransform>();
    canvas.AddComponent<platform::Canvas>();
    canvas_ = &canvas;
    // With game time stopped, a tween driven by scaled time would stay at its start and fail the
    // settled checks.
    platform::Time::SetTimeScale(0.f);
  }
  void TearDown() override {
    // The time scale is static state that outlives the fixture, so it goes back to 1 before the
    // engine is torn down.
    platform::Time::SetTimeScale(1.f);
    EngineTest::TearDown();
  }

  /// An inactive element at `position` under the canvas, with one member T animating it.
  template <class T>
  std::pair<platform::RectTransform*, T*> Element(glm::vec2 position, bool animatedRT = true) {
    auto& object = scene_->CreateGameObject("Element");
    // Inactive while it is assembled, so the enable that starts an entrance comes only when the
    // test activates it, with the rest position and the animated element already set.
    object.SetActive(false);
    object.GetTransform().SetParent(&canvas_->GetTransform(), false);
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetAnchoredPosition(position);
    auto& member = object.AddComponent<T>();
    // The animation classes name their element field differently, and the field that exists is
    // picked at compile time. The flag counts only for those with animatedRT; the others get their
    // element regardless.
    if constexpr (requires { member.animatedRT; }) {
      if (animatedRT) member.animatedRT = &rect;
    } else {
      member.animationRT = &rect;
    }
    return {&rect, &member};
  }

  static glm::vec3 Scale(platform::RectTransform& rect) { return rect.GetTransform().LocalScale(); }

  platform::Scene* scene_ = nullptr;
  platform::GameObject* canvas_ = nullptr;
};

void ExpectVec(const glm::vec2& actual, const glm::vec2& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

}  // namespace

TEST_F(GameScreenAnimationsTest, TheKillCounterBounceRestartsFromItsRecordedScaleOnEveryPlay) {
  auto [rect, bounce] = Element<KIllCounterBounceAnimation>({0.f, -290.f});
  rect->GetTransform().SetLocalScale(glm::vec3(1.f));
  rect->GetGameObject().SetActive(true);
  Frames(10);
  ExpectVec(Scale(*rect), glm::vec3(1.f), "nothing on enable");

  bounce->Play();
  // 0.03 s is 1.8 frames, so this steps 3 and lands just after the growth, near the peak.
  Frames(FramesFor(0.03f));
  EXPECT_GT(Scale(*rect).x, 1.3f);
  bounce->Play();  // mid-bounce: from the recorded scale again
  // No frame runs between Play and this check, so Play itself must put the scale back. Starting
  // from the enlarged scale instead would let repeated kills grow the counter.
  ExpectVec(Scale(*rect), glm::vec3(1.f), "snapped back");
  Frames(FramesFor(0.03f + 0.3f + 0.06f));
  ExpectVec(Scale(*rect), glm::vec3(1.f), "settled");
  EXPECT_FALSE(platform::Tween::IsTweening(rect->GetTransform()));
}

TEST_F(GameScreenAnimationsTest, TheBossBannerPassesOnceAndDeactivatesItself) {
  auto [rect, banner] = Element<BossTitleShowAnimation>({0.f, 360.f});
  rect->GetGameObject().SetActive(true);
  // Checked before any frame is stepped: the start pose is applied during activation, so the
  // banner is not drawn at its rest place first.
  ExpectVec(rect->AnchoredPosition(), {-947.f, 360.f}, "enters from the left");
  ExpectVec(Scale(*rect), {0.9f, 0.5f, 1.f}, "squashed");

  Frames(FramesFor(0.25f + 0.08f));
  ExpectVec(rect->AnchoredPosition(), {0.f, 360.f}, "settled in the middle");
  // 21 frames have passed and 13 more follow, so this looks at about 0.57 s into the pass.
  Frames(FramesFor(0.2f));
  ExpectVec(rect->AnchoredPosition(), {0.f, 360.f}, "holding");
  EXPECT_TRUE(rect->GetGameObject().ActiveSelf());
  Frames(FramesFor(0.08f + 0.25f));
  EXPECT_FALSE(rect->GetGameObject().ActiveSelf()) << "gone after its pass";
  ExpectVec(rect->AnchoredPosition(), {961.f, 360.f}, "left to the right");

  // Deactivated during its hold, it stops where it is; the next activation starts it again.
  rect->GetGameObject().SetActive(true);
  Frames(FramesFor(0.25f + 0.08f + 0.1f));
  rect->GetGameObject().SetActive(false);
  // Longer than what was left of the pass, so a tween that survived the deactivation would have
  // carried the banner off to the right.
  Frames(FramesFor(1.f));
  ExpectVec(rect->AnchoredPosition(), {0.f, 360.f}, "stopped during the hold");
  EXPECT_FALSE(platform::Tween::IsTweening(rect->GetTransform()));
  rect->GetGameObject().SetActive(true);
  ExpectVec(rect->AnchoredPosition(), {-947.f, 360.f}, "a new pass");
}

TEST_F(GameScreenAnimationsTest, TheLevelNumberEntranceScalesItsTimesButTheLastScaleStep) {
  for (const float m : {1.f, 2.f}) {
    auto [rect, member] = Element<LevelNumberShowAnimation>({12.f, -165.52f});
    member->durationMultiplier = m;
    rect->GetGameObject().SetActive(true);
    ExpectVec(rect->AnchoredPosition(), {12.f, 83.f}, "starts above");
    ExpectVec(Scale(*rect), glm::vec3(0.7f), "small");

    Frames(FramesBefore(0.08f * m));
    ExpectVec(rect->AnchoredPosition(), {12.f, 83.f}, "waits before it drops");
    // Steps are differences of frame counts taken from the start, so rounding does not build up.
    // With m = 1 this is 21 - 4 = 17 frames, with m = 2 it is 43 - 9 = 34.
    Frames(FramesBefore((0.08f + 0.28f) * m) - FramesBefore(0.08f * m));
    EXPECT_LT(rect->AnchoredPosition().y, -150.f) << "dropping";
    EXPECT_GT(Scale(*rect).x, 1.f) << "squashed";
    // The last scale step lasts 0.05 s whatever the multiplier; the last move 0.05 s times it.
    Frames(FramesAfter((0.08f + 0.28f) * m + 0.05f) - FramesBefore((0.08f + 0.28f) * m));
    ExpectVec(Scale(*rect), glm::vec3(1.f), "the scale has settled");
    // Only a multiplier above 1 separates the two endings. For m = 2 the scale ends at 0.77 s
    // (frame 47) and the move at 0.82 s (frame 50), so here the number is still below its rest
    // height of -165.52.
    if (m > 1.f) {
      EXPECT_LT(rect->AnchoredPosition().y, -166.f) << "the move goes on";
    }
    // Zero frames for m = 1, where both steps end together, and 3 for m = 2.
    Frames(FramesAfter((0.08f + 0.28f + 0.05f) * m) - FramesAfter((0.08f + 0.28f) * m + 0.05f));
    ExpectVec(rect->AnchoredPosition(), {12.f, -165.52f}, "at rest");
    // Its sequence is known by the element: one kill by element stops a new entrance.
    rect->GetGameObject().SetActive(false);
    rect->GetGameObject().SetActive(true);
    Frames(2);
    platform::Tween::KillByTarget(rect->GetTransform());
    EXPECT_FALSE(platform::Tween::IsTweening(rect->GetTransform()));
  }
}

TEST_F(GameScreenAnimationsTest, TheHealthBarAndTheTimingTapWidgetPopInOnEveryEnable) {
  auto [bar, health] = Element<HealthBarShowAnimation>({0.f, -290.f});
  auto [widget, show] = Element<TimingTapWidgetShowAnimation>({-141.f, 40.f});
  bar->GetGameObject().SetActive(true);
  widget->GetGameObject().SetActive(true);
  ExpectVec(Scale(*bar), glm::vec3(0.f), "bar from nothing");
  ExpectVec(widget->AnchoredPosition(), {184.f, 40.f}, "widget off the right edge");
  ExpectVec(Scale(*widget), glm::vec3(0.7f), "widget small");

  Frames(FramesBefore(0.16f));
  ExpectVec(Scale(*bar), glm::vec3(0.f), "the bar waits 0.16 s");
  // Brings the total to 30 frames, just past 0.49 s, when both entrances must be over.
  Frames(FramesAfter(0.16f + 0.28f + 0.05f) - FramesBefore(0.16f));
  ExpectVec(Scale(*bar), glm::vec3(1.f), "bar settled");
  ExpectVec(widget->AnchoredPosition(), {-141.f, 40.f}, "widget in place");
  ExpectVec(Scale(*widget), glm::vec3(1.f), "widget settled");

  // Disabled mid-entrance, it stays where it stopped; enabled again, it starts over.
  widget->GetGameObject().SetActive(false);
  widget->GetGameObject().SetActive(true);
  Frames(5);
  widget->GetGameObject().SetActive(false);
  const glm::vec2 stopped = widget->AnchoredPosition();
  // Still right of its rest place, which proves the entrance was cut short and makes the next
  // check meaningful.
  EXPECT_GT(stopped.x, -141.f);
  // The full entrance fitted into 30 frames above, so a tween still alive would have reached -141
  // by now.
  Frames(30);
  ExpectVec(widget->AnchoredPosition(), stopped, "stopped");
}

TEST_F(GameScreenAnimationsTest, AMemberWithoutItsElementDoesNothing) {
  // The false leaves animatedRT unassigned, as on an element whose reference was never set up.
  auto [rect, banner] = Element<BossTitleShowAnimation>({5.f, 6.f}, false);
  rect->GetGameObject().SetActive(true);
  // A full pass took 55 frames in the banner test, so by now a running one would have moved the
  // element and deactivated it.
  Frames(60);
  ExpectVec(rect->AnchoredPosition(), {5.f, 6.f}, "untouched");
  EXPECT_TRUE(rect->GetGameObject().ActiveSelf());
}
