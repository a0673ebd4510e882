// SPDX-License-Identifier: MIT
// The boss health bar's entrance whenever it is enabled: from scale 0, after 0.16 s, up to 1.1
// and settling at 1, in real time. A disable stops it where it is.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Sequence.h"
#include "platform/TypeOf.h"

namespace UI::Animation::GameScreenAnimations {

class HealthBarShowAnimation : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> animatedRT;
  platform::Sequence sequence;

  void KillAll();

  static void Describe(platform::ClassBuilder<HealthBarShowAnimation>& c);

 protected:
  void OnEnable() override;
  void OnDisable() override { KillAll(); }
};

}  // namespace UI::Animation::GameScreenAnimations
