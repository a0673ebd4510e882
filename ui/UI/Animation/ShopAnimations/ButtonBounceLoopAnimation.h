// SPDX-License-Identifier: MIT
// A gentle endless pulse of a button (the shop button): grows by 3 % in 0.5 s and back in
// 0.83 s, for ever, on the real clock. Starts again from scale 1 whenever the component is
// enabled; a disable stops it where it is.
#pragma once

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Sequence.h"
#include "platform/TypeOf.h"

namespace UI::Animation::ShopAnimations {

class ButtonBounceLoopAnimation : public platform::Component {
 public:
  /// Set in the template.
  platform::Ref<platform::RectTransform> animatedRT;
  /// Always (1, 1, 1): the pulse starts from the normal size, whatever the element's scale.
  glm::vec3 startScale{1.f};
  platform::Sequence sequence;

  void KillAll();

  static void Describe(platform::ClassBuilder<ButtonBounceLoopAnimation>& c);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace UI::Animation::ShopAnimations
