// SPDX-License-Identifier: MIT
#include "ui/Core/UI/Control/SimpleToggle.h"

#include "platform/Sprites.h"

namespace Core::UI::Control {
// Shows the state by swapping the image's sprite. UIToggle calls SetValue from both of its
// setters, after isOn is stored; without a targetGraphic the state still changes and only the
// picture is skipped.
void SimpleToggle::SetValue(bool value) {
  if (auto* image = targetGraphic.Get()) image->sprite = value ? onSprite : offSprite;
}

void SimpleToggle::Describe(platform::ClassBuilder<SimpleToggle>& c) {
  c.Name("Core.UI.Control.SimpleToggle", "Game");
  DescribeToggle(c);
  // The template holds a sprite as its path while the object holds the loaded sprite, so the pair
  // of functions converts between the two.
  c.Property(
      "onSprite", [](const SimpleToggle& t) { return platform::Sprites::PathOf(t.onSprite); },
      [](SimpleToggle& t, const std::string& path) { t.onSprite = platform::Sprites::LoadOrNone(path); });
  c.Property(
      "offSprite", [](const SimpleToggle& t) { return platform::Sprites::PathOf(t.offSprite); },
      [](SimpleToggle& t, const std::string& path) { t.offSprite = platform::Sprites::LoadOrNone(path); });
  c.Field("targetGraphic", &SimpleToggle::targetGraphic);
}

}  // namespace Core::UI::Control
