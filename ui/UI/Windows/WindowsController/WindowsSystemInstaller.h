// SPDX-License-Identifier: MIT
// Composes the window system in the interface scene's context: the four command factories, the
// controllers' and views' factories, the four command providers and the window system, all
// single shared instances; and puts the back-key handler on the views root.
#pragma once

#include "platform/AssetRef.h"
#include "platform/Installer.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/TypeOf.h"
#include "ui/UI/Windows/WindowsController/WindowsViewContainer.h"

namespace UI::Windows::WindowsController {

class WindowsSystemInstaller : public platform::Installer {
 public:
  /// The view templates (a settings asset, "Resources/UI/WindowsViewContainer.json").
  platform::AssetRef<WindowsViewContainer> windowsViewContainer;
  /// The interface rectangle every view is placed under.
  platform::Ref<platform::RectTransform> viewsRoot;

  void InstallBindings() override;
  static void Describe(platform::ClassBuilder<WindowsSystemInstaller>& c);
};

}  // namespace UI::Windows::WindowsController
