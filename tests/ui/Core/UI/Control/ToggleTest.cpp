// SPDX-License-Identifier: MIT
// The toggles: a tap and SetIsOn raise the change event (every time), data shown with
// SetIsOnWithoutNotify raises nothing, and a switch toggle starts showing its template state
// without raising anything.
#include <gtest/gtest.h>

#include <vector>

#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Scene.h"
#include "test_support/EngineFixture.h"
#include "ui/Core/UI/Control/SimpleToggle.h"
#include "ui/Core/UI/Control/SwitchToggle.h"

using Core::UI::Control::SimpleToggle;
using Core::UI::Control::SwitchToggle;

namespace {

class ToggleTest : public test_support::EngineTest {};

TEST_F(ToggleTest, EverySetAndTapRaisesTheEventButShownDataDoesNot) {
  auto& object = engine().ActiveScene().CreateGameObject("toggle");
  auto& image = object.AddComponent<platform::Image>();
  auto& toggle = object.AddComponent<SimpleToggle>();
  toggle.targetGraphic = &image;
  std::vector<bool> raised;
  auto subscription = toggle.onValueChanged.SubscribeScoped([&](bool v) { raised.push_back(v); });

  toggle.SetIsOn(true);
  toggle.SetIsOn(true);  // also when it does not change
  toggle.OnPointerClick({});
  EXPECT_EQ(raised, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(toggle.IsOn());

  toggle.SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(raised.size(), 3u);
}

TEST_F(ToggleTest, ASwitchToggleStartsShowingItsStateWithoutRaisingTheEvent) {
  auto& object = engine().ActiveScene().CreateGameObject("switch");
  auto& check = object.AddComponent<platform::Image>();
  auto& toggle = object.AddComponent<SwitchToggle>();
  toggle.checkMark = &check;
  toggle.isOn = false;
  int raised = 0;
  auto subscription = toggle.onValueChanged.SubscribeScoped([&](bool) { ++raised; });
  Frames(1);  // Start
  EXPECT_FALSE(check.Enabled()) << "off: no check mark";
  EXPECT_EQ(raised, 0);
  toggle.OnPointerClick({});
  EXPECT_TRUE(check.Enabled());
  EXPECT_EQ(raised, 1);
}

}  // namespace
