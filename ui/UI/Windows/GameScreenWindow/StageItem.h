// SPDX-License-Identifier: MIT
// One stage of the stage bar: its fill rectangle is sized empty, current or full, tweened over
// animationDuration (an empty stage at once).
#pragma once

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Tween.h"
#include "platform/TypeOf.h"

namespace UI::Windows::GameScreenWindow {

class StageItem : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> rtrFill;
  glm::vec2 emptySize{0.f, 24.f};
  glm::vec2 currentSize{40.f, 24.f};
  glm::vec2 fullSize{80.f, 24.f};
  float animationDuration = 0.3f;

  void SetEmpty();
  void SetCurrent();
  void SetFull();

  static void Describe(platform::ClassBuilder<StageItem>& c);

 protected:
  void OnDestroy() override { sizeTween_.Kill(); }

 private:
  void SizeTo(const glm::vec2& size, float duration);
  platform::Tween sizeTween_;
};

}  // namespace UI::Windows::GameScreenWindow
