// SPDX-License-Identifier: MIT
// A scene's lighting surroundings: the ambient light every lit surface gets on top of the
// directional light, and linear fog that fades surfaces to the fog colour between fogStart and
// fogEnd (distance from the camera, world units). Placed on an object of a level; the one
// enabled last wins, and with none a neutral ambient and no fog apply.
#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

namespace platform {

class RenderSettings : public Component {
 public:
  Color ambientColor{0.42f, 0.44f, 0.5f, 1.f};
  bool fog = false;
  Color fogColor{0.7f, 0.78f, 0.88f, 1.f};
  float fogStart = 30.f;
  float fogEnd = 120.f;

  /// The settings in force in the current engine: the last enabled on an active object, or
  /// null when there are none.
  static const RenderSettings* Active();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
