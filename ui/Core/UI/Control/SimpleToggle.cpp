// SPDX-License-Identifier: MIT
#include "ui/Core/UI/Control/SimpleToggle.h"

#include "platform/Sprites.h"

namespace Core::UI::Control {
namespace {

std::string PathOf(const std::shared_ptr<platform::Sprite>& sprite) {
  return sprite ? platform::Sprites::PathOf(*sprite) : std::string();
}
// A file that cannot be used is logged by Sprites::Load; the toggle then shows no sprite.
std::shared_ptr<platform::Sprite> Load(const std::string& path) {
  return path.empty() ? nullptr : platform::Sprites::Load(path);
}

}  // namespace

void SimpleToggle::SetValue(bool value) {
  if (auto* image = targetGraphic.Get()) image->sprite = value ? onSprite : offSprite;
}

void SimpleToggle::Describe(platform::ClassBuilder<SimpleToggle>& c) {
  c.Name("Core.UI.Control.SimpleToggle", "Game");
  DescribeToggle(c);
  c.Property(
      "onSprite", [](const SimpleToggle& t) { return PathOf(t.onSprite); },
      [](SimpleToggle& t, const std::string& path) { t.onSprite = Load(path); });
  c.Property(
      "offSprite", [](const SimpleToggle& t) { return PathOf(t.offSprite); },
      [](SimpleToggle& t, const std::string& path) { t.offSprite = Load(path); });
  c.Field("targetGraphic", &SimpleToggle::targetGraphic);
}

}  // namespace Core::UI::Control
