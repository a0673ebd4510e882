// SPDX-License-Identifier: MIT
#include "ui/UI/MainScreen/MainScreenWindowView.h"

#include <fmt/format.h>

#include "platform/Transform.h"

namespace UI::MainScreen {

// Forwards the clicks of the two buttons as the view's own events and applies what its caller sets
// to the label, the dot, the hint and the buttons. Clicks pass through from Awake until OnDestroy.
// Each object reference is looked up at the moment of use, so a missing object makes its step do
// nothing.
void MainScreenWindowView::Awake() {
  if (auto* b = settingsButton.Get())
    settingsClick_ = b->onClick.SubscribeScoped([this] { OnSettingsButtonClick.Invoke(); });
  if (auto* b = shopButton.Get()) shopClick_ = b->onClick.SubscribeScoped([this] { OnShopButtonClick.Invoke(); });
  if (auto* dot = notifyImage.Get()) startSkinCounterPosition = dot->GetTransform().LocalPosition();
}

void MainScreenWindowView::OnDestroy() {
  // The click handlers capture this, so they are dropped before the view goes.
  settingsClick_.Reset();
  shopClick_.Reset();
  skinAvaiableNotifySequence.Kill();
}

void MainScreenWindowView::SetLevel(int levelIndex) {
  // The index counts from zero and the label from one: index 0 reads "LEVEL 1".
  if (auto* label = textLevel.Get()) label->text = fmt::format("LEVEL {0}", levelIndex + 1);
}

void MainScreenWindowView::SetActiveShopNotify(bool isActive) {
  if (auto* dot = notifyImage.Get()) dot->SetActive(isActive);
}

void MainScreenWindowView::ActiveTutorial(bool isActive) {
  if (auto* hint = tutorialGO.Get()) hint->SetActive(isActive);
}

void MainScreenWindowView::PlayUIHideAnimation() {
  // Runs in list order and skips empty entries; nothing here waits for one tween before starting
  // the next.
  for (auto& animator : uiAnimators)
    if (auto* a = animator.Get()) a->Hide();
}

void MainScreenWindowView::SetViewInteractable(bool isInteractable) {
  if (auto* b = settingsButton.Get()) b->SetInteractable(isInteractable);
  if (auto* b = shopButton.Get()) b->SetInteractable(isInteractable);
}

// Binds field names to members. The notify sequence and the dot's start position are not listed;
// Awake takes the latter from the dot itself.
void MainScreenWindowView::Describe(platform::ClassBuilder<MainScreenWindowView>& c) {
  c.Name("UI.MainScreen.MainScreenWindowView", "Game");
  c.Field("uiAnimators", &MainScreenWindowView::uiAnimators);
  c.Field("settingsButton", &MainScreenWindowView::settingsButton);
  c.Field("shopButton", &MainScreenWindowView::shopButton);
  c.Field("textLevel", &MainScreenWindowView::textLevel);
  c.Field("worldProgressTracker", &MainScreenWindowView::worldProgressTracker);
  c.Field("notifyImage", &MainScreenWindowView::notifyImage);
  c.Field("tutorialGO", &MainScreenWindowView::tutorialGO);
  c.Field("settingsPanelAnimationDuration", &MainScreenWindowView::settingsPanelAnimationDuration);
  c.Field("playButton", &MainScreenWindowView::playButton);
}

}  // namespace UI::MainScreen
