// SPDX-License-Identifier: MIT
#include "ui/Core/UI/Control/NonDrawingGraphic.h"

namespace Core::UI::Control {

// Registers raycastTarget, inherited from Graphic, so a template can set whether the invisible
// area catches touches.
void NonDrawingGraphic::Describe(platform::ClassBuilder<NonDrawingGraphic>& c) {
  c.Name("Core.UI.Control.NonDrawingGraphic", "Game");
  c.Field("raycastTarget", &NonDrawingGraphic::raycastTarget);
}

}  // namespace Core::UI::Control
