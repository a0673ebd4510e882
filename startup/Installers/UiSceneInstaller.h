// SPDX-License-Identifier: MIT
// The interface scene's own services, in four groups: the windows' models and the support
// messenger, the head-up display, the coin-fly animation, the debug level widget. The window
// system itself is WindowsSystemInstaller's.
#pragma once

#include "platform/Installer.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace UI::Widget::DebugWindget {
class DebugWidgetView;
}

namespace Installers {

class UiSceneInstaller : public platform::Installer {
 public:
  /// The debug level widget placed in the scene (set in the scene file); none binds no widget.
  platform::Ref<UI::Widget::DebugWindget::DebugWidgetView> debugWidgetView;

  void InstallBindings() override;
  static void Describe(platform::ClassBuilder<UiSceneInstaller>& c);
};

}  // namespace Installers
