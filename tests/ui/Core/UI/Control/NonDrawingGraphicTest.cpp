// SPDX-License-Identifier: MIT
// The invisible touch target: taps on it reach its button through the real event system, it
// hides what lies under it from touches, and it draws nothing.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>

#include "platform/EventSystem.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/Selectable.h"
#include "platform/Time.h"
#include "platform/TouchScript.h"
#include "platform/TouchScriptSource.h"
#include "test_support/EngineFixture.h"
#include "tests/ui/UI/CanvasObjects.h"
#include "ui/Core/UI/Control/NonDrawingGraphic.h"

using Core::UI::Control::NonDrawingGraphic;

namespace {

class NonDrawingGraphicTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::RectTransform& canvas = test_support::MakeCanvas(engine());
    // A button drawn under the target, covering the whole screen.
    platform::RectTransform& below = test_support::MakeElement(engine(), "Below", &canvas, test_support::kStretch);
    below.GetGameObject().AddComponent<platform::Image>();
    belowButton = &below.GetGameObject().AddComponent<platform::Button>();
    belowButton->onClick.Subscribe([this] { ++belowClicks; });
    // The target: 300 x 300 at the centre of the screen.
    platform::RectTransform& target =
        test_support::MakeElement(engine(), "Target", &canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {300.f, 300.f}});
    graphic = &target.GetGameObject().AddComponent<NonDrawingGraphic>();
    button = &target.GetGameObject().AddComponent<platform::Button>();
    button->onClick.Subscribe([this] { ++clicks; });
  }

  void Tap(float x, float y) {
    const auto frame = platform::Time::FrameCount() + 1;
    platform::Input::SetTouchSource(std::make_shared<platform::TouchScriptSource>(
        platform::TouchScript::Parse(fmt::format("frame {} tap 0 {} {}", frame, x, y), "tap")));
    Frames(4);
  }

  NonDrawingGraphic* graphic = nullptr;
  platform::Button* button = nullptr;
  platform::Button* belowButton = nullptr;
  int clicks = 0;
  int belowClicks = 0;
};

}  // namespace

TEST_F(NonDrawingGraphicTest, TapsOnItReachItsButtonAndNotWhatLiesUnder) {
  EXPECT_EQ(platform::EventSystem::Raycast({540.f, 960.f}), graphic);
  Tap(540.f, 960.f);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(belowClicks, 0);

  Tap(100.f, 100.f);  // outside the target
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(belowClicks, 1);
}

TEST_F(NonDrawingGraphicTest, DrawsNothingWhateverItsColourAndCatchesNothingWhenNotATarget) {
  graphic->color = platform::Color(1.f, 0.f, 0.f, 1.f);
  EXPECT_FALSE(graphic->DrawsAnything());
  EXPECT_TRUE(belowButton->GetComponent<platform::Image>()->DrawsAnything());

  graphic->raycastTarget = false;
  Tap(540.f, 960.f);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(belowClicks, 1);
}
