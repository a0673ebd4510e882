// SPDX-License-Identifier: MIT
// An invisible touch target: a graphic that takes part in the interface's hit tests like any
// other but draws nothing (no vertices, whatever its colour), e.g. to catch taps over an area
// without an image.
#pragma once

#include "platform/Graphic.h"
#include "platform/TypeOf.h"

namespace Core::UI::Control {

class NonDrawingGraphic : public platform::Graphic {
 public:
  bool DrawsAnything() const override { return false; }

  static void Describe(platform::ClassBuilder<NonDrawingGraphic>& c);
};

}  // namespace Core::UI::Control
