// SPDX-License-Identifier: MIT
// What a resource widget shows: the resource's icon and its count.
#pragma once

#include <memory>

#include "platform/Sprite.h"

namespace UI::Widget {

struct ResourceWidgetData {
  std::shared_ptr<platform::Sprite> Icon;
  double Count = 0.0;
};

}  // namespace UI::Widget
