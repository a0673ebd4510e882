// SPDX-License-Identifier: MIT
// The start of the interface scene: when it starts, the main screen is shown (and named the
// window system's home window, where the stand-in windows return), and when the installed
// version is below the remote minimum the app-update prompt opens over it. Neither show is
// waited for.
#pragma once

#include "foundation/AppVersionComparer/AppVersionComparerService.h"
#include "platform/Component.h"
#include "platform/Injectable.h"
#include "platform/TypeOf.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"

namespace Core::Scenes {

class UiSceneController : public platform::Component, public platform::Injectable<UiSceneController> {
 public:
  void Construct(
      UI::Windows::WindowsController::Commands::Factories::ShowWindowCommandFactory& showWindowCommandFactory,
      AppVersionComparer::AppVersionComparerService& versionComparerService,
      UI::Windows::WindowsController::Commands::ShowModalWindowCommandProvider& showModalWindowCommandProvider);

  static void Describe(platform::ClassBuilder<UiSceneController>& c);

 protected:
  void Start() override;

 private:
  UI::Windows::WindowsController::Commands::Factories::ShowWindowCommandFactory* showWindowCommandFactory_ = nullptr;
  AppVersionComparer::AppVersionComparerService* versionComparerService_ = nullptr;
  UI::Windows::WindowsController::Commands::ShowModalWindowCommandProvider* showModalWindowCommandProvider_ = nullptr;
};

}  // namespace Core::Scenes
