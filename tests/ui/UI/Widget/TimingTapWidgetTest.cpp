// SPDX-License-Identifier: MIT
// The timing tap inside the real game screen: the show signal starts a run, a scripted finger
// taps the screen (or not), and the result comes out as TimingTapCompleteSignal. The widget's
// tweens run on game time, one frame of 1/60 s per step; the authored swing is linear over 1 s,
// so after k frames the pointer is at k/30 of its way up (then back down), and its value is read
// at the start of the frame the tap arrives in.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/Signals/ShowTimingTapMinigameSignal.h"
#include "foundation/Signals/StartGameSignal.h"
#include "foundation/Signals/TimingTapCompleteSignal.h"
#include "platform/Forget.h"
#include "platform/GameObject.h"
#include "platform/SignalBus.h"
#include "test_support/UiFixture.h"
#include "ui/UI/GameScreen/GameScreenWindowController.h"
#include "ui/UI/Widget/TimingTapWidget.h"
#include "ui/UI/Windows/ResultWindows/ResultScreenWindowModel.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace {

using UI::GameScreen::GameScreenWindowController;
using UI::Widget::TimingTapWidget;

/// A point of the screen away from the game screen's button.
constexpr glm::vec2 kOpenScreen{540.f, 500.f};
/// One frame of swing, in value.
constexpr float kFrameOfSwing = 1.f / 30.f;

class TimingTapWidgetTest : public test_support::UiGameTest {
 protected:
  void SetUp() override {
    UiGameTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Boot());
    Ui<UI::Windows::ResultWindows::ResultScreenWindowModel>().Reset();
    auto& windows = Windows();
    platform::RunAndForget([&windows]() -> platform::Task<void> {
      co_await windows.HideWindow();
      co_await windows.ShowWindow<GameScreenWindowController>();
    });
    ASSERT_TRUE(RunUntil(
        [&] {
          auto* controller = Windows().Find<GameScreenWindowController>();
          return controller && Windows().OpenedWindows().back() == controller &&
                 controller->WindowView.Get()->IsSettingsActive();
        },
        120));
    Bus().Fire(Signals::StartGameSignal{});
    Step(2);
    completed_ = Bus().SubscribeScoped<Signals::TimingTapCompleteSignal>(
        [this](const Signals::TimingTapCompleteSignal& signal) { values_.push_back(signal.Value); });
  }
  void TearDown() override {
    completed_.Reset();
    UiGameTest::TearDown();
  }

  platform::SignalBus& Bus() { return Project<platform::SignalBus>(); }
  TimingTapWidget& Widget() {
    return *Windows().Find<GameScreenWindowController>()->WindowView.Get()->TimingTapWidget();
  }
  bool WidgetShown() { return Widget().GetGameObject().ActiveInHierarchy(); }

  void StartRun() {
    Bus().Fire(Signals::ShowTimingTapMinigameSignal{});
    ASSERT_TRUE(WidgetShown());
    ASSERT_TRUE(Widget().IsRunning());
  }
  /// Taps the open screen after `frames` frames of the run, and steps until it has arrived.
  void TapAfter(int frames) {
    Step(frames);
    Tap(kOpenScreen);
    Step(2);
  }

  std::vector<float> values_;
  platform::ScopedSubscription completed_;
};

}  // namespace

TEST_F(TimingTapWidgetTest, TheValueIsThePointersHeightWhicheverWayItMoves) {
  struct Case {
    int frames;
    float value;
    const char* where;
  };
  const Case cases[] = {
      {30, 1.f, "top"},
      {60, 0.f, "bottom, after a whole swing"},
      {15, 0.5f, "halfway, going up"},
      {45, 0.5f, "halfway, going down"},
  };
  for (const Case& c : cases) {
    values_.clear();
    ASSERT_NO_FATAL_FAILURE(StartRun());
    TapAfter(c.frames);
    ASSERT_EQ(values_.size(), 1u) << c.where;
    EXPECT_NEAR(values_[0], c.value, kFrameOfSwing + 1e-3f) << c.where;
    EXPECT_FALSE(WidgetShown()) << "the game screen hides the widget when the result is out";
  }
}

TEST_F(TimingTapWidgetTest, ANewRunStartsThePointerAtTheBottom) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  TapAfter(30);  // the last run left the pointer at the top
  ASSERT_EQ(values_.size(), 1u);
  ASSERT_NEAR(values_[0], 1.f, kFrameOfSwing + 1e-3f);

  ASSERT_NO_FATAL_FAILURE(StartRun());
  EXPECT_NEAR(Widget().CurrentValue(), 0.f, 1e-6f);
  TapAfter(0);
  ASSERT_EQ(values_.size(), 2u);
  EXPECT_NEAR(values_[1], 0.f, 1e-6f);
}

TEST_F(TimingTapWidgetTest, ATimeoutEndsTheRunOnceAndALaterTouchFiresNothing) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  const int runFrames = static_cast<int>(Widget().timeTotalAmount * 60.f);
  Step(runFrames - 5);
  EXPECT_TRUE(values_.empty());
  EXPECT_GT(Widget().imageTimeFill.Get()->FillAmount(), 0.f);
  Step(10);
  ASSERT_EQ(values_.size(), 1u);
  // Five seconds are five whole swings: the pointer is back near the bottom.
  EXPECT_NEAR(values_[0], 0.f, 3 * kFrameOfSwing);
  EXPECT_FALSE(WidgetShown());

  Tap(kOpenScreen);
  Step(5);
  EXPECT_EQ(values_.size(), 1u);
}

TEST_F(TimingTapWidgetTest, ATouchThatBeginsOnTheInterfaceIsNotATap) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  Step(10);
  const float fillBefore = Widget().imageTimeFill.Get()->FillAmount();
  ASSERT_TRUE(TapUi("GameScreen/SettingsButton"));
  EXPECT_TRUE(values_.empty());
  EXPECT_TRUE(Widget().IsRunning());
  EXPECT_LT(Widget().imageTimeFill.Get()->FillAmount(), fillBefore + 1e-6f);
  EXPECT_GT(Widget().imageTimeFill.Get()->FillAmount(), 0.f);
}

TEST_F(TimingTapWidgetTest, EqualBottomAndTopAnchorsGiveZeroNotANumber) {
  Widget().minAnchor = {1.f, 0.5f};
  Widget().maxAnchor = {1.f, 0.5f};
  ASSERT_NO_FATAL_FAILURE(StartRun());
  TapAfter(20);
  ASSERT_EQ(values_.size(), 1u);
  EXPECT_TRUE(std::isfinite(values_[0]));
  EXPECT_EQ(values_[0], 0.f);
}
