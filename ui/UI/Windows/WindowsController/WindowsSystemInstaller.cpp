// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/WindowsController/WindowsSystemInstaller.h"

#include <memory>
#include <stdexcept>

#include "platform/DiContainer.h"
#include "platform/GameObject.h"
#include "ui/UI/Screens/Base/BackKeyHandler.h"
#include "ui/UI/Windows/Factories/WindowControllersFactory.h"
#include "ui/UI/Windows/Factories/WindowViewsFactory.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommandProviders.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace UI::Windows::WindowsController {

// Binds the window system into the container and gives the views root its back key handler. Both
// scene references are checked first, so a missing one throws before anything is bound. The
// bindings form a chain: a provider needs its factory, the factory builds a command, and the
// command needs the WindowsController, which needs the controllers factory. Each is bound as
// single, so every command works on the same two stacks.
void WindowsSystemInstaller::InstallBindings() {
  using namespace Commands;
  using namespace Commands::Factories;
  if (!windowsViewContainer) throw std::runtime_error("WindowsSystemInstaller has no windows view container set");
  if (!viewsRoot) throw std::runtime_error("WindowsSystemInstaller has no views root set");
  platform::DiContainer& container = Container();

  container.Bind<HideWindowCommandFactory>().AsSingle();
  container.Bind<HideModalWindowCommandFactory>().AsSingle();
  container.Bind<ShowWindowCommandFactory>().AsSingle();
  container.Bind<ShowModalWindowCommandFactory>().AsSingle();

  container.Bind<UI::Windows::Factories::WindowControllersFactory>().AsSingle();
  // Copied into locals and captured by value, so the factory method does not depend on this
  // installer when the container runs it.
  auto views = windowsViewContainer.Shared();
  auto root = viewsRoot;
  container.Bind<UI::Windows::Factories::WindowViewsFactory>().AsSingle().FromMethod(
      [views, root](platform::DiContainer& c) {
        return std::make_unique<UI::Windows::Factories::WindowViewsFactory>(c, *views, root);
      });

  container.Bind<ShowWindowCommandProvider>().AsSingle();
  container.Bind<HideWindowCommandProvider>().AsSingle();
  container.Bind<ShowModalWindowCommandProvider>().AsSingle();
  container.Bind<HideModalWindowCommandProvider>().AsSingle();

  // WindowsSystem is an alias of this class, so the commands that ask for WindowsSystem& get this
  // binding.
  container.Bind<WindowsController>().AsSingle();

  // The back action (Escape) goes to the topmost window under the views root.
  platform::GameObject& rootObject = viewsRoot->GetGameObject();
  // A root that already carries a handler does not get a second one.
  if (!rootObject.GetComponent<Screens::Base::BackKeyHandler>())
    rootObject.AddComponent<Screens::Base::BackKeyHandler>();
}

void WindowsSystemInstaller::Describe(platform::ClassBuilder<WindowsSystemInstaller>& c) {
  c.Name("UI.Windows.WindowsController.WindowsSystemInstaller", "Game");
  // Both fields must be set in the scene, since InstallBindings throws when either is empty.
  c.Field("windowsViewContainer", &WindowsSystemInstaller::windowsViewContainer);
  c.Field("viewsRoot", &WindowsSystemInstaller::viewsRoot);
}

}  // namespace UI::Windows::WindowsController
