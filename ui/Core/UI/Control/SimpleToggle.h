// SPDX-License-Identifier: MIT
// A toggle shown by one image that takes the on or the off sprite.
#pragma once

#include <memory>
#include <string>

#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "ui/Core/UI/Control/UIToggle.h"

namespace Core::UI::Control {

class SimpleToggle : public UIToggle {
 public:
  std::shared_ptr<platform::Sprite> onSprite;
  std::shared_ptr<platform::Sprite> offSprite;
  platform::Ref<platform::Image> targetGraphic;

  static void Describe(platform::ClassBuilder<SimpleToggle>& c);

 protected:
  /// The image shows onSprite (true) or offSprite.
  void SetValue(bool value) override;
};

}  // namespace Core::UI::Control
