// SPDX-License-Identifier: MIT
// What screens receive to move between windows: each provider's Create makes a new command of
// its kind, e.g.
//   co_await showWindowCommandProvider.Create()->Execute<MainScreenWindowController>();
#pragma once

#include <memory>

#include "ui/UI/Windows/WindowsController/Commands/Factories/WindowCommandFactories.h"

namespace UI::Windows::WindowsController::Commands {

// Hands out window commands to code that should not know the container: Create forwards to the
// matching factory, and ownership passes straight to the caller. A provider keeps nothing between
// calls, so one can serve many requests. The kinds differ in the stack they act on, so a window
// opened through the modal show must be closed through the modal hide; the normal hide would take
// away the screen beneath it.
class ShowWindowCommandProvider {
 public:
  using InjectCtor = platform::Ctor<Factories::ShowWindowCommandFactory&>;
  explicit ShowWindowCommandProvider(Factories::ShowWindowCommandFactory& factory)
      : showWindowCommandFactory(factory) {}
  // The command may be a temporary, as in Create()->Execute(...): Execute is a plain function that
  // returns the window system's task, and that task does not need the command.
  std::unique_ptr<ShowWindowCommand> Create() { return showWindowCommandFactory.Create(); }
  Factories::ShowWindowCommandFactory& showWindowCommandFactory;
};

class ShowModalWindowCommandProvider {
 public:
  using InjectCtor = platform::Ctor<Factories::ShowModalWindowCommandFactory&>;
  explicit ShowModalWindowCommandProvider(Factories::ShowModalWindowCommandFactory& factory)
      : showModalWindowCommandFactory(factory) {}
  // Its command leaves the normal stack alone, so the screen below is not hidden.
  std::unique_ptr<ShowModalWindowCommand> Create() { return showModalWindowCommandFactory.Create(); }
  Factories::ShowModalWindowCommandFactory& showModalWindowCommandFactory;
};

class HideWindowCommandProvider {
 public:
  using InjectCtor = platform::Ctor<Factories::HideWindowCommandFactory&>;
  explicit HideWindowCommandProvider(Factories::HideWindowCommandFactory& factory)
      : hideWindowCommandFactory(factory) {}
  // Its command also shows the normal window below again, so no separate show is needed to go back
  // one step.
  std::unique_ptr<HideWindowCommand> Create() { return hideWindowCommandFactory.Create(); }
  Factories::HideWindowCommandFactory& hideWindowCommandFactory;
};

class HideModalWindowCommandProvider {
 public:
  using InjectCtor = platform::Ctor<Factories::HideModalWindowCommandFactory&>;
  explicit HideModalWindowCommandProvider(Factories::HideModalWindowCommandFactory& factory)
      : hideModalWindowCommandFactory(factory) {}
  // Its command does nothing when no modal window is open.
  std::unique_ptr<HideModalWindowCommand> Create() { return hideModalWindowCommandFactory.Create(); }
  Factories::HideModalWindowCommandFactory& hideModalWindowCommandFactory;
};

}  // namespace UI::Windows::WindowsController::Commands
