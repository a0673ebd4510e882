// SPDX-License-Identifier: MIT
#include "ui/UI/Screens/Base/BaseAnimatedWindowView.h"

#include "foundation/Core/ExtendedTasks/ExtendedTasks.h"
#include "platform/Forget.h"
#include "platform/GameObject.h"

namespace UI::Screens::Base {

using UI::Animation::ScreenAnimator;
using UI::Animation::Commands::Factory::ScreenAnimatorCommandFactory;

// Adds show and hide animations around the plain window view's showing and hiding. Initialize has
// to run first, since it builds the factory from which Show and Hide take their animation
// commands; until then both fall back to the base behaviour without animation.
void BaseAnimatedWindowView::Initialize() {
  screenAnimatorCommandFactory =
      std::make_unique<ScreenAnimatorCommandFactory>(platform::Ref<ScreenAnimator>(GetComponent<ScreenAnimator>()));
}

platform::Task<void> BaseAnimatedWindowView::Show() {
  // The base Show comes first so that the animation plays on an active object. Its task is not
  // awaited; the returned one follows the animation alone.
  platform::Forget(BaseWindowView::Show());
  if (!screenAnimatorCommandFactory) return platform::CompletedTask();
  return screenAnimatorCommandFactory->CreateShowScreenCommand()->Execute();
}

platform::Task<void> BaseAnimatedWindowView::Hide() {
  if (!screenAnimatorCommandFactory) return BaseWindowView::Hide();
  platform::Task<void> hide = screenAnimatorCommandFactory->CreateHideScreenCommand()->Execute();
  // The continuation may run after the view is destroyed, so it holds a Ref and checks it instead
  // of capturing this.
  platform::Ref<BaseAnimatedWindowView> self(this);
  return Core::ExtendedTasks::ExtendedTasks::ContinueWithCurrentContext(hide, [self] {
    if (auto* view = self.Get()) platform::Forget(view->BaseWindowView::Hide());
  });
}

void BaseAnimatedWindowView::Describe(platform::ClassBuilder<BaseAnimatedWindowView>& c) {
  c.Name("UI.Screens.Base.BaseAnimatedWindowView", "Game");
}

}  // namespace UI::Screens::Base
