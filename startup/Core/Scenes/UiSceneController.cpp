// SPDX-License-Identifier: MIT
#include "startup/Core/Scenes/UiSceneController.h"

#include "platform/Forget.h"
#include "ui/UI/MainScreen/MainScreenWindowController.h"
#include "ui/UI/Windows/AppUpdateWindow/AppUpdateWindowController.h"

namespace Core::Scenes {

// Receives the window commands and version service by injection, then opens the first windows when
// the component starts. Construct must come before Start, or no window is shown.
void UiSceneController::Construct(
    UI::Windows::WindowsController::Commands::Factories::ShowWindowCommandFactory& showWindowCommandFactory,
    AppVersionComparer::AppVersionComparerService& versionComparerService,
    UI::Windows::WindowsController::Commands::ShowModalWindowCommandProvider& showModalWindowCommandProvider) {
  showWindowCommandFactory_ = &showWindowCommandFactory;
  versionComparerService_ = &versionComparerService;
  showModalWindowCommandProvider_ = &showModalWindowCommandProvider;
}

void UiSceneController::Start() {
  // One check is enough, since Construct sets all three pointers together.
  if (!showWindowCommandFactory_) return;  // not injected: the scene has no window system
  auto command = showWindowCommandFactory_->Create();
  // The home window is set before the show begins, so it is already known while the main screen
  // opens.
  command->windowsController.SetHomeWindow<UI::MainScreen::MainScreenWindowController>();
  platform::Forget(command->Execute<UI::MainScreen::MainScreenWindowController>());
  // Asked only after the main screen's show has been started, so the modal prompt comes second.
  if (versionComparerService_->IsUpdateApp())
    platform::Forget(
        showModalWindowCommandProvider_->Create()->Execute<UI::Windows::AppUpdateWindow::AppUpdateWindowController>());
}

void UiSceneController::Describe(platform::ClassBuilder<UiSceneController>& c) {
  c.Name("Core.Scenes.UiSceneController", "Game");
}

}  // namespace Core::Scenes
