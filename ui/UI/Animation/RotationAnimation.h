// SPDX-License-Identifier: MIT
// A spinner: turns its element a whole revolution clockwise every second, for ever, on the real
// clock. Starts again from its first pose whenever the component is enabled; a disable stops
// it where it is.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Sequence.h"
#include "platform/TypeOf.h"

namespace UI::Animation {

class RotationAnimation : public platform::Component {
 public:
  /// Set in the template.
  platform::Ref<platform::RectTransform> animatedRT;
  platform::Sequence sequence;
  /// The element's local rotation when the component was created.
  glm::quat startRotation{1.f, 0.f, 0.f, 0.f};

  void KillAll();

  static void Describe(platform::ClassBuilder<RotationAnimation>& c);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace UI::Animation
