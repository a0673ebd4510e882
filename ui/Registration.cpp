// SPDX-License-Identifier: MIT
#include "ui/Registration.h"

#include "platform/ComponentRegistry.h"
#include "ui/UI/Animation/GameScreenAnimations/BossTitleShowAnimation.h"
#include "ui/UI/Animation/GameScreenAnimations/HealthBarShowAnimation.h"
#include "ui/UI/Animation/GameScreenAnimations/KIllCounterBounceAnimation.h"
#include "ui/UI/Animation/GameScreenAnimations/KillCounterShowHideAnimation.h"
#include "ui/UI/Animation/GameScreenAnimations/LevelNumberShowAnimation.h"
#include "ui/UI/Animation/GameScreenAnimations/TimingTapWidgetShowAnimation.h"
#include "ui/UI/GameScreen/GameScreenWindowView.h"
#include "ui/UI/Widget/LoadingBarWidget.h"
#include "ui/UI/Widget/TimingTapWidget.h"
#include "ui/UI/Windows/GameScreenWindow/LevelItem.h"
#include "ui/UI/Windows/GameScreenWindow/StageBar.h"
#include "ui/UI/Windows/GameScreenWindow/StageItem.h"

namespace UI {

void RegisterSceneTypes() {
  platform::ComponentRegistry::Register<Widget::LoadingBarWidget>();

  // Game screen: its view, the timing tap, the stage bar and the game-screen element tweens.
  platform::ComponentRegistry::Register<GameScreen::GameScreenWindowView>();
  platform::ComponentRegistry::Register<Widget::TimingTapWidget>();
  platform::ComponentRegistry::Register<Windows::GameScreenWindow::StageBar>();
  platform::ComponentRegistry::Register<Windows::GameScreenWindow::StageItem>();
  platform::ComponentRegistry::Register<Windows::GameScreenWindow::LevelItem>();
  platform::ComponentRegistry::Register<Animation::GameScreenAnimations::BossTitleShowAnimation>();
  platform::ComponentRegistry::Register<Animation::GameScreenAnimations::HealthBarShowAnimation>();
  platform::ComponentRegistry::Register<Animation::GameScreenAnimations::KIllCounterBounceAnimation>();
  platform::ComponentRegistry::Register<Animation::GameScreenAnimations::KillCounterShowHideAnimation>();
  platform::ComponentRegistry::Register<Animation::GameScreenAnimations::LevelNumberShowAnimation>();
  platform::ComponentRegistry::Register<Animation::GameScreenAnimations::TimingTapWidgetShowAnimation>();
}

}  // namespace UI
