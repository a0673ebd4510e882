// SPDX-License-Identifier: MIT
// The four window commands. A command holds the window system and nothing else; a new one is
// made for every request (by its provider) and its task ends when every hide and show it
// started has ended.
#pragma once

#include <typeindex>

#include "platform/Ctor.h"
#include "platform/Task.h"
#include "ui/UI/Windows/WindowsController/WindowsController.h"

namespace UI::Windows::WindowsController::Commands {

class BaseWindowCommand {
 public:
  using InjectCtor = platform::Ctor<WindowsSystem&>;
  explicit BaseWindowCommand(WindowsSystem& controller) : windowsController(controller) {}
  virtual ~BaseWindowCommand() = default;
  /// The window system the command acts on.
  WindowsSystem& windowsController;
};

class ShowWindowCommand : public BaseWindowCommand {
 public:
  using BaseWindowCommand::BaseWindowCommand;
  template <class T>
  platform::Task<void> Execute() {
    return windowsController.ShowWindow<T>();
  }
  platform::Task<void> Execute(std::type_index windowType) { return windowsController.ShowWindow(windowType); }
};

class ShowModalWindowCommand : public BaseWindowCommand {
 public:
  using BaseWindowCommand::BaseWindowCommand;
  template <class T>
  platform::Task<void> Execute() {
    return windowsController.ShowModalWindow<T>();
  }
  platform::Task<void> Execute(std::type_index windowType) { return windowsController.Show(windowType, true); }
};

class HideWindowCommand : public BaseWindowCommand {
 public:
  using BaseWindowCommand::BaseWindowCommand;
  platform::Task<void> Execute() { return windowsController.HideWindow(); }
};

class HideModalWindowCommand : public BaseWindowCommand {
 public:
  using BaseWindowCommand::BaseWindowCommand;
  platform::Task<void> Execute() { return windowsController.HideModalWindow(); }
};

}  // namespace UI::Windows::WindowsController::Commands
