// SPDX-License-Identifier: MIT
// The window system: a normal stack (its top is the visible screen) and a modal stack (over
// it), and the one controller made for each window type, kept for the life of the interface
// scene. Screens reach it through the command providers.
//
// ShowWindow hides the normal top (it stays on the stack) and pushes and shows the new window;
// HideWindow pops and hides the normal top and shows the one below; ShowModalWindow pushes on
// the modal stack; HideModalWindow pops and hides the modal top. Showing the window that is
// already on top of its stack pushes nothing and answers a new show of it. Every task it answers
// ends cancelled when the window system ends, before its controllers do, so that the screens'
// flows awaiting it unwind while their controllers still exist. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/CancellationScope.h"
#include "platform/Task.h"
#include "ui/UI/Screens/Base/IWindowController.h"
#include "ui/UI/Windows/Factories/WindowControllersFactory.h"

namespace UI::Windows::WindowsController {

class WindowsController {
 public:
  using IWindowController = Screens::Base::IWindowController;
  using InjectCtor = platform::Ctor<Factories::WindowControllersFactory&>;
  explicit WindowsController(Factories::WindowControllersFactory& windowControllersFactory);
  ~WindowsController();

  template <class T>
  platform::Task<void> ShowWindow() {
    windowControllersFactory_.Register<T>();
    return ShowWindow(std::type_index(typeid(T)));
  }
  template <class T>
  platform::Task<void> ShowModalWindow() {
    windowControllersFactory_.Register<T>();
    return Show(std::type_index(typeid(T)), true);
  }
  platform::Task<void> ShowModalWindow(std::type_index windowType) { return Show(windowType, true); }

  platform::Task<void> ShowWindow(std::type_index windowType);
  platform::Task<void> HideWindow();
  platform::Task<void> HideModalWindow();
  /// Throws std::invalid_argument "You're trying to show the invalid window : {0}. Type must
  /// contains IWindowController" for a type that is not a window controller.
  platform::Task<void> Show(std::type_index windowType, bool isModal);

  /// The window the game returns to between levels (the main screen), named by whoever shows
  /// it first; the stand-in windows of screens built later return there.
  template <class T>
  void SetHomeWindow() {
    windowControllersFactory_.Register<T>();
    homeWindow_ = std::type_index(typeid(T));
  }
  /// Throws std::logic_error while no home window is named.
  std::type_index HomeWindow() const;

  /// The stacks, bottom first, and the controllers made so far (for tests and the debug tools).
  const std::vector<IWindowController*>& OpenedWindows() const { return openedWindows_; }
  const std::vector<IWindowController*>& OpenedModalWindows() const { return openedModalWindows_; }
  IWindowController* Find(std::type_index windowType) const;
  template <class T>
  T* Find() const {
    return dynamic_cast<T*>(Find(std::type_index(typeid(T))));
  }

 private:
  void CheckWindowType(std::type_index windowType) const;

  Factories::WindowControllersFactory& windowControllersFactory_;
  std::vector<IWindowController*> openedWindows_;
  std::vector<IWindowController*> openedModalWindows_;
  std::map<std::type_index, std::unique_ptr<IWindowController>> windows_;
  std::optional<std::type_index> homeWindow_;
  // Last: destroyed first, while the controllers are still there.
  platform::CancellationScope flows_;
};

/// The window system's class by a name that does not clash with its namespace.
using WindowsSystem = WindowsController;

}  // namespace UI::Windows::WindowsController
