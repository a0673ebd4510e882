// SPDX-License-Identifier: MIT
// Opens the link of a rich-text label under the finger: on a click, the <link="url"> span of
// linkLabel that lies under the pointer (as the label is laid out on its canvas) is handed to
// the platform's link opener, which checks it and opens it in the system browser. A click
// beside every link opens nothing. The label (or a graphic on this object) must catch touches.
#pragma once

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace GDPR {

class ClickableLink : public platform::Component, public platform::IPointerClickHandler {
 public:
  /// The label whose links open; the Text on this object when not set.
  platform::Ref<platform::Text> linkLabel;

  void OnPointerClick(const platform::PointerEventData& eventData) override;

  static void Describe(platform::ClassBuilder<ClickableLink>& c);
};

}  // namespace GDPR
