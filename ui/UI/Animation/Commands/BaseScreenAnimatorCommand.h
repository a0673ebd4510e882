// SPDX-License-Identifier: MIT
// The commands that play a window's show or hide animation; a command without an animator ends
// at once.
#pragma once

#include "platform/Object.h"
#include "platform/Task.h"
#include "ui/UI/Animation/ScreenAnimator.h"

namespace UI::Animation::Commands {

// Wraps a window's show or hide animation in an object that can be passed around and run later
// through Execute, whose task is the animator's own. The animator is looked up when Execute runs,
// not when the command is made, so one destroyed in between gives an already completed task and
// the awaiting code carries on.
class BaseScreenAnimatorCommand {
 public:
  // Virtual so that a show or hide command can be deleted through a pointer to this base.
  virtual ~BaseScreenAnimatorCommand() = default;
  virtual platform::Task<void> Execute() = 0;
};

class ShowScreenAnimatorCommand : public BaseScreenAnimatorCommand {
 public:
  explicit ShowScreenAnimatorCommand(platform::Ref<ScreenAnimator> animator) : screenAnimator(animator) {}
  platform::Task<void> Execute() override {
    if (auto* animator = screenAnimator.Get()) return animator->AnimateShow();
    return platform::CompletedTask();
  }
  platform::Ref<ScreenAnimator> screenAnimator;
};

class HideScreenAnimatorCommand : public BaseScreenAnimatorCommand {
 public:
  explicit HideScreenAnimatorCommand(platform::Ref<ScreenAnimator> animator) : screenAnimator(animator) {}
  platform::Task<void> Execute() override {
    if (auto* animator = screenAnimator.Get()) return animator->AnimateHide();
    return platform::CompletedTask();
  }
  platform::Ref<ScreenAnimator> screenAnimator;
};

}  // namespace UI::Animation::Commands
