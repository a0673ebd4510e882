// SPDX-License-Identifier: MIT
// The loading bar's fill animation through real frames, on the unscaled clock.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "test_support/EngineFixture.h"
#include "ui/UI/Widget/LoadingBarWidget.h"

using UI::Widget::LoadingBarWidget;

namespace {

class LoadingBarWidgetTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    bar = &engine().ActiveScene().CreateGameObject("LoadingBar").AddComponent<LoadingBarWidget>();
    bar->fillingAnimationDuration = 0.5f;
    bar->OnProgressBarFilled.Subscribe([this] { ++filled; });
    platform::Time::SetTimeScale(0.f);  // the loading bar runs in real time
  }
  void TearDown() override {
    platform::Time::SetTimeScale(1.f);
    EngineTest::TearDown();
  }

  LoadingBarWidget* bar = nullptr;
  int filled = 0;
};

}  // namespace

TEST_F(LoadingBarWidgetTest, ANewFillReplacesTheRunningOneAndOnlyAFillToOneRaisesTheEvent) {
  bar->UpdateProgress(0.9f, 0.3f);
  bar->UpdateProgress(1.f, 0.9f);

  Frames(15);  // half way: in-cubic easing has covered an eighth of the way
  EXPECT_NEAR(bar->loadingFillImage.fillAmount, 0.9125f, 1e-4f);
  EXPECT_FLOAT_EQ(bar->rtrHandle.anchorMin.x, bar->loadingFillImage.fillAmount);
  EXPECT_FLOAT_EQ(bar->rtrHandle.anchorMax.x, bar->loadingFillImage.fillAmount);
  EXPECT_EQ(filled, 0);

  Frames(16);
  EXPECT_EQ(filled, 1);
  EXPECT_FLOAT_EQ(bar->loadingFillImage.fillAmount, 1.f);
  EXPECT_FLOAT_EQ(bar->rtrHandle.anchorMax.x, 1.f);
  Frames(60);
  EXPECT_EQ(filled, 1);
}

TEST_F(LoadingBarWidgetTest, AFillShortOfOneNeverRaisesTheEvent) {
  bar->UpdateProgress(0.5f, 0.f);
  Frames(60);
  EXPECT_FLOAT_EQ(bar->loadingFillImage.fillAmount, 0.5f);
  EXPECT_EQ(filled, 0);
}

TEST_F(LoadingBarWidgetTest, ABarDestroyedDuringItsFillIsNotTouched) {
  bar->UpdateProgress(1.f, 0.9f);
  Frames(5);
  platform::Destroy(bar->GetGameObject());
  Frames(60);
  EXPECT_EQ(filled, 0);
}
