// SPDX-License-Identifier: MIT
// The container's placeholder factories of the four commands: each builds its command through
// the container (the window system injected).
#pragma once

#include <memory>

#include "platform/DiContainer.h"
#include "ui/UI/Windows/WindowsController/Commands/WindowCommands.h"

namespace UI::Windows::WindowsController::Commands::Factories {

// Builds window commands on request: the template has the container instantiate TCommand with the
// arguments its InjectCtor names, and the caller becomes the owner. The four subclasses add no
// behaviour; each gives one command a factory type of its own, which can be bound and asked for by
// type. The container is held by reference and must outlive the factories.
template <class TCommand>
class WindowCommandFactory {
 public:
  using InjectCtor = platform::Ctor<platform::DiContainer&>;
  explicit WindowCommandFactory(platform::DiContainer& container) : container_(container) {}
  // Nothing is kept here: two calls give two separate commands.
  std::unique_ptr<TCommand> Create() { return container_.Instantiate<TCommand>(); }

 private:
  platform::DiContainer& container_;
};

// The base's InjectCtor and constructor are inherited, so the container can build this type with
// no code of its own.
class ShowWindowCommandFactory : public WindowCommandFactory<ShowWindowCommand> {
 public:
  using WindowCommandFactory::WindowCommandFactory;
};
class ShowModalWindowCommandFactory : public WindowCommandFactory<ShowModalWindowCommand> {
 public:
  using WindowCommandFactory::WindowCommandFactory;
};
class HideWindowCommandFactory : public WindowCommandFactory<HideWindowCommand> {
 public:
  using WindowCommandFactory::WindowCommandFactory;
};
class HideModalWindowCommandFactory : public WindowCommandFactory<HideModalWindowCommand> {
 public:
  using WindowCommandFactory::WindowCommandFactory;
};

}  // namespace UI::Windows::WindowsController::Commands::Factories
