// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "ui/UI/Animation/Commands/BaseScreenAnimatorCommand.h"

namespace UI::Animation::Commands::Factory {

// Makes a new command on each call, aimed at the animator reference given at construction, and
// passes its ownership to the caller. An empty reference still yields a command, never null; its
// Execute then completes at once.
class ScreenAnimatorCommandFactory {
 public:
  explicit ScreenAnimatorCommandFactory(platform::Ref<ScreenAnimator> animator) : screenAnimator(animator) {}
  std::unique_ptr<ShowScreenAnimatorCommand> CreateShowScreenCommand() const {
    return std::make_unique<ShowScreenAnimatorCommand>(screenAnimator);
  }
  std::unique_ptr<HideScreenAnimatorCommand> CreateHideScreenCommand() const {
    return std::make_unique<HideScreenAnimatorCommand>(screenAnimator);
  }
  platform::Ref<ScreenAnimator> screenAnimator;
};

}  // namespace UI::Animation::Commands::Factory
