// SPDX-License-Identifier: MIT
// The loading bar's fill animation through real frames, on the unscaled clock, with its fill
// image and handle on a real canvas.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Time.h"
#include "test_support/EngineFixture.h"
#include "tests/ui/UI/CanvasObjects.h"
#include "ui/UI/Widget/LoadingBarWidget.h"

using UI::Widget::LoadingBarWidget;

namespace {

// World width of the bar. ExpectHandleOnTheEdge multiplies the fill amount by it, so it must stay
// equal to the size given to the bar's element in SetUp.
constexpr float kBarWidth = 800.f;

class LoadingBarWidgetTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::RectTransform& canvas = test_support::MakeCanvas(engine());
    // The bar is created inactive, so the widget added further down is not enabled until its fill
    // image, handle and duration are set. The SetActive(true) at the end of the wiring starts it.
    platform::RectTransform& barRect = test_support::MakeElement(
        engine(), "LoadingBar", &canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {kBarWidth, 48.f}}, false);
    platform::RectTransform& fillRect = test_support::MakeElement(engine(), "Fill", &barRect, test_support::kStretch);
    fill = &fillRect.GetGameObject().AddComponent<platform::Image>();
    fill->type = platform::Image::Type::Filled;
    fill->SetFillAmount(0.f);
    handle = &test_support::MakeElement(engine(), "Handle", &barRect, {{0.f, 0.f}, {0.f, 1.f}, {72.f, 24.f}});
    bar = &barRect.GetGameObject().AddComponent<LoadingBarWidget>();
    // Half a second is 30 frames of 1/60 s. The frame counts in the tests below are chosen from
    // this value.
    bar->fillingAnimationDuration = 0.5f;
    bar->loadingFillImage = fill;
    bar->rtrHandle = handle;
    barRect.GetGameObject().SetActive(true);
    barLeft = barRect.GetWorldCorners()[0].x;
    bar->OnProgressBarFilled.Subscribe([this] { ++filled; });
    // With the game clock stopped, a fill running on scaled time would never move, so each passing
    // test also shows that the widget uses the unscaled clock.
    platform::Time::SetTimeScale(0.f);  // the loading bar runs in real time
  }
  void TearDown() override {
    // The time scale is global state and outlives the fixture, so it is put back to 1 for the
    // tests that follow.
    platform::Time::SetTimeScale(1.f);
    EngineTest::TearDown();
  }

  /// The handle sits on the fill's edge: anchors at the progress, centred on it.
  void ExpectHandleOnTheEdge() const {
    // The expected position is taken from the fill image itself, not from the target, so the check
    // holds at any moment of the animation. At 0.5 the handle's centre must be 400 units right of
    // the bar's left edge.
    const float progress = fill->FillAmount();
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, progress);
    EXPECT_FLOAT_EQ(handle->AnchorMax().x, progress);
    EXPECT_FLOAT_EQ(handle->AnchorMin().y, 0.f);
    EXPECT_FLOAT_EQ(handle->AnchorMax().y, 1.f);
    EXPECT_NEAR(handle->WorldCenter().x, barLeft + progress * kBarWidth, 1e-2f);
  }

  LoadingBarWidget* bar = nullptr;
  platform::Image* fill = nullptr;
  platform::RectTransform* handle = nullptr;
  float barLeft = 0.f;
  int filled = 0;
};

}  // namespace

TEST_F(LoadingBarWidgetTest, ANewFillReplacesTheRunningOneAndOnlyAFillToOneRaisesTheEvent) {
  bar->UpdateProgress(0.9f, 0.3f);
  // Starts at 0.9 while the fill from 0.3 has only just begun. Had the first fill kept running,
  // the image would be pulled back towards 0.375 at the half-way check.
  bar->UpdateProgress(1.f, 0.9f);

  Frames(15);  // half way: in-cubic easing has covered an eighth of the way
  // Half way in time gives 0.5 cubed, or 0.125, of the distance from 0.9 to 1: 0.9 + 0.1 * 0.125 =
  // 0.9125.
  EXPECT_NEAR(fill->FillAmount(), 0.9125f, 1e-4f);
  ExpectHandleOnTheEdge();
  EXPECT_EQ(filled, 0);

  // Frame 31 in all, one past the 30 of the animation, so rounding in the summed frame times
  // cannot leave the fill just short of its end.
  Frames(16);
  EXPECT_EQ(filled, 1);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1.f);
  ExpectHandleOnTheEdge();
  // Long enough for a leftover fill to finish too, so a second event from the replaced one would
  // be counted here.
  Frames(60);
  EXPECT_EQ(filled, 1);
}

TEST_F(LoadingBarWidgetTest, AFillShortOfOneNeverRaisesTheEvent) {
  bar->UpdateProgress(0.5f, 0.f);
  // Twice the duration, so the fill has come to rest at its target and the missing event is not
  // just a late one.
  Frames(60);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
  ExpectHandleOnTheEdge();
  EXPECT_EQ(filled, 0);
}

TEST_F(LoadingBarWidgetTest, ABarDestroyedDuringItsFillIsNotTouched) {
  bar->UpdateProgress(1.f, 0.9f);
  Frames(5);
  // Destroyed 5 frames into a fill of 30 that would have raised the event. The frames after it run
  // past the planned end, and only the fixture's own counter is read, since the bar pointer is no
  // longer valid.
  platform::Destroy(bar->GetGameObject());
  Frames(60);
  EXPECT_EQ(filled, 0);
}
