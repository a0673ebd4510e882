// SPDX-License-Identifier: MIT
// A window view that plays the "show" and "hide" animations of the ScreenAnimator on its
// object: visible from the start of its show animation, and active until its hide animation's
// length has passed. A view without a ScreenAnimator shows and hides at once.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/UI/Animation/Commands/Factory/ScreenAnimatorCommandFactory.h"
#include "ui/UI/Screens/Base/BaseWindowView.h"

namespace UI::Screens::Base {

class BaseAnimatedWindowView : public BaseWindowView {
 public:
  /// Finds the ScreenAnimator on the same object (it may be absent).
  void Initialize() override;
  /// The base Show (active, on top), then the show animation; the task ends with it.
  platform::Task<void> Show() override;
  /// The hide animation, then (on the main thread) the base Hide, unless the view was shown
  /// again meanwhile (a hide's late end never switches off a view that is showing again).
  platform::Task<void> Hide() override;

  static void Describe(platform::ClassBuilder<BaseAnimatedWindowView>& c);

 protected:
  std::unique_ptr<UI::Animation::Commands::Factory::ScreenAnimatorCommandFactory> screenAnimatorCommandFactory;

 private:
  std::uint64_t shows_ = 0;
};

}  // namespace UI::Screens::Base
