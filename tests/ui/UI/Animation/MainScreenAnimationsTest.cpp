// SPDX-License-Identifier: MIT
// The show/hide element tweens through real frames: they run on the real clock while the game's
// time scale is 0 (except the hide steps marked as game time), and durationMultiplier stretches
// the times it marks.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "test_support/EngineFixture.h"
#include "ui/UI/Animation/GameScreenAnimations/KillCounterShowHideAnimation.h"
#include "ui/UI/Animation/MainScreenAnimations/LevelLabelShowHideAnimation.h"
#include "ui/UI/Animation/MainScreenAnimations/SwipeToPlayShowHideAnimation.h"

namespace {

using namespace UI::Animation;

class ShowHideAnimationTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::Time::SetTimeScale(0.f);  // paused game: the element tweens run on the real clock
  }
  void TearDown() override {
    platform::Time::SetTimeScale(1.f);
    EngineTest::TearDown();
  }

  /// An element at anchored position `position` carrying the member T, enabled (so it shows).
  template <class T>
  T& Element(glm::vec2 position, float durationMultiplier = 1.f) {
    platform::GameObject& go = engine().ActiveScene().CreateGameObject("Element");
    go.SetActive(false);
    rt = &go.AddComponent<platform::RectTransform>();
    rt->SetAnchoredPosition(position);
    T& member = go.AddComponent<T>();
    member.animatedRT = rt;
    member.durationMultiplier = durationMultiplier;
    go.SetActive(true);
    return member;
  }
  glm::vec2 Position() const { return rt->AnchoredPosition(); }
  glm::vec3 Scale() const { return rt->GetTransform().LocalScale(); }

  platform::RectTransform* rt = nullptr;
};

TEST_F(ShowHideAnimationTest, LevelLabelShowsAndHidesOnTheRealClockAtTimeScaleZero) {
  auto& label = Element<MainScreenAnimations::LevelLabelShowHideAnimation>({40.f, 0.f});
  // Enabled: snapped to the show start pose.
  EXPECT_EQ(Position(), glm::vec2(40.f, 121.f));
  EXPECT_EQ(Scale(), glm::vec3(0.7f));
  Frames(9);  // 0.15 s: past the 0.06 s lead-in, on the way down with the squash
  EXPECT_LT(Position().y, 121.f);
  EXPECT_GT(Scale().x, 0.7f);
  Frames(12);  // 0.35 s: the whole 0.30 s show has played
  EXPECT_EQ(Position(), glm::vec2(40.f, -300.f));
  EXPECT_EQ(Scale(), glm::vec3(1.f));

  label.Hide();
  EXPECT_EQ(Position(), glm::vec2(40.f, -300.f));
  Frames(16);  // 0.27 s > 0.25 s
  EXPECT_EQ(Position(), glm::vec2(40.f, 121.f));
  EXPECT_EQ(Scale(), glm::vec3(0.7f));
}

TEST_F(ShowHideAnimationTest, HideInTheMiddleOfAShowStopsTheShowAndTheGameTimeStepStandsStill) {
  auto& hint = Element<MainScreenAnimations::SwipeToPlayShowHideAnimation>({0.f, 0.f});
  Frames(30);  // in the show (0.41 s lead-in, then 0.25 s)
  hint.Hide();
  EXPECT_EQ(Position(), glm::vec2(0.f, 250.f));
  EXPECT_EQ(Scale(), glm::vec3(1.f));
  Frames(30);
  EXPECT_EQ(Position(), glm::vec2(0.f, -187.f)) << "the move runs on the real clock";
  EXPECT_EQ(Scale(), glm::vec3(1.f)) << "the hide's scale step runs on game time, paused";
  platform::Time::SetTimeScale(1.f);
  Frames(20);
  EXPECT_EQ(Scale(), glm::vec3(0.7f));
}

TEST_F(ShowHideAnimationTest, DurationMultiplierDoublesTheMarkedTimes) {
  // Show: after 0.16·m, s 1.1 in 0.28·m, then s 1 in 0.05·m; hide: s 0 in 0.25·m.
  auto& once = Element<GameScreenAnimations::KillCounterShowHideAnimation>({0.f, 0.f}, 1.f);
  platform::RectTransform* onceRt = rt;
  auto& twice = Element<GameScreenAnimations::KillCounterShowHideAnimation>({0.f, 0.f}, 2.f);
  platform::RectTransform* twiceRt = rt;
  EXPECT_EQ(twiceRt->GetTransform().LocalScale(), glm::vec3(0.f));
  Frames(18);  // 0.30 s: past 0.16, before 0.32
  EXPECT_GT(onceRt->GetTransform().LocalScale().x, 0.f);
  EXPECT_EQ(twiceRt->GetTransform().LocalScale(), glm::vec3(0.f));
  Frames(12);  // 0.50 s: the single show (0.49 s) has ended, the doubled one (0.98 s) has not
  EXPECT_EQ(onceRt->GetTransform().LocalScale(), glm::vec3(1.f));
  EXPECT_NE(twiceRt->GetTransform().LocalScale(), glm::vec3(1.f));
  Frames(30);  // 1.0 s
  EXPECT_EQ(twiceRt->GetTransform().LocalScale(), glm::vec3(1.f));

  once.Hide();
  twice.Hide();
  Frames(18);  // 0.30 s: the single hide (0.25 s) has ended, the doubled one (0.5 s) has not
  EXPECT_EQ(onceRt->GetTransform().LocalScale(), glm::vec3(0.f));
  EXPECT_GT(twiceRt->GetTransform().LocalScale().x, 0.f);
  Frames(14);
  EXPECT_EQ(twiceRt->GetTransform().LocalScale(), glm::vec3(0.f));
}

}  // namespace
