// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/WindowsController/WindowsController.h"

#include <stdexcept>
#include <utility>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "platform/Log.h"

#include "platform/WhenAll.h"
#include "platform/WithCancellation.h"

namespace UI::Windows::WindowsController {
namespace {

// "UI::MainScreen::MainScreenWindowController" for the log.
std::string NameOf(std::type_index type) {
  // __cxa_demangle returns memory from malloc, so the pointer has to be released with std::free
  // and not delete.
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  // When demangling fails, the raw type name still goes to the log.
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

WindowsController::WindowsController(Factories::WindowControllersFactory& windowControllersFactory)
    : windowControllersFactory_(windowControllersFactory) {}

WindowsController::~WindowsController() = default;

WindowsController::IWindowController* WindowsController::Find(std::type_index windowType) const {
  auto it = windows_.find(windowType);
  // Null means that no controller has been made for the type yet; looking it up does not make one.
  return it == windows_.end() ? nullptr : it->second.get();
}

std::type_index WindowsController::HomeWindow() const {
  // ReturnHome asks for this only after its hide has ended, so a missing home window shows up with
  // the old one already gone.
  if (!homeWindow_) throw std::logic_error("No home window is named in the window system");
  return *homeWindow_;
}

void WindowsController::CheckWindowType(std::type_index windowType) const {
  // The template calls register their type first; the type_index calls do not, so there the
  // factory must know the type already.
  if (!windowControllersFactory_.Knows(windowType))
    throw std::invalid_argument(fmt::format(
        "You're trying to show the invalid window : {}. Type must contains IWindowController", NameOf(windowType)));
}

platform::Task<void> WindowsController::Show(std::type_index windowType, bool isModal) {
  CheckWindowType(windowType);
  IWindowController* controller = Find(windowType);
  if (!controller) {
    auto made = windowControllersFactory_.Create(windowType);
    // The raw pointer is taken before the move. The map owns the controller and nothing is erased
    // from it, so the pointers in both stacks stay valid.
    controller = made.get();
    windows_.emplace(windowType, std::move(made));
  }
  // Only the top is compared, so a window further down is pushed again: with A, B open, showing A
  // gives A, B, A.
  auto& stack = isModal ? openedModalWindows_ : openedWindows_;
  // The window already on top of its stack is shown again in place: pushing it a second time
  // would need two hides to take it away.
  if (stack.empty() || stack.back() != controller) stack.push_back(controller);
  platform::Log::Info("{}: {}", isModal ? "Modal window shown" : "Window shown", NameOf(windowType));
  return platform::WithCancellation(controller->ShowWindow(), flows_.Token());
}

platform::Task<void> WindowsController::ShowWindow(std::type_index windowType) {
  // Show checks this too, but by then the old top would have started to hide for a type that
  // cannot be shown.
  CheckWindowType(windowType);
  std::vector<platform::Task<void>> tasks;
  IWindowController* target = Find(windowType);
  // This must come before Show, which pushes the new window and would make back() the wrong one to
  // hide. A null target has no controller yet, so it cannot be the top.
  if (!openedWindows_.empty() && (target == nullptr || openedWindows_.back() != target))
    tasks.push_back(openedWindows_.back()->HideWindow());
  tasks.push_back(Show(windowType, false));
  return platform::WithCancellation(platform::WhenAll(std::move(tasks)), flows_.Token());
}

platform::Task<void> WindowsController::HideWindow() {
  std::vector<platform::Task<void>> tasks;
  if (!openedWindows_.empty()) {
    IWindowController* top = openedWindows_.back();
    // Popped before the hide starts, so the stack no longer lists the window while it is still
    // hiding.
    openedWindows_.pop_back();
    tasks.push_back(top->HideWindow());
  }
  // After the pop, back() is the window below: A, B becomes A, and A is shown while B hides. With
  // A alone, A hides and the stack stays empty.
  if (!openedWindows_.empty()) tasks.push_back(openedWindows_.back()->ShowWindow());
  if (tasks.empty()) return platform::CompletedTask();
  return platform::WithCancellation(platform::WhenAll(std::move(tasks)), flows_.Token());
}

platform::Task<void> WindowsController::HideModalWindow() {
  // The modal below is not shown again as in HideWindow, because opening a modal hides nothing.
  if (openedModalWindows_.empty()) return platform::CompletedTask();
  IWindowController* top = openedModalWindows_.back();
  openedModalWindows_.pop_back();
  return platform::WithCancellation(top->HideWindow(), flows_.Token());
}

}  // namespace UI::Windows::WindowsController
