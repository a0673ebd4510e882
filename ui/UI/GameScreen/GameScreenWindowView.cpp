// SPDX-License-Identifier: MIT
#include "ui/UI/GameScreen/GameScreenWindowView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/Ease.h"

namespace UI::GameScreen {

// Draws the level label, the kill counter and the boss parts of the game screen, and turns clicks
// on the settings button into OnSettingsClicked. Each scene reference is checked where it is used,
// so a missing one skips its own part and leaves the rest working. The health tween is the one
// piece of state that runs across frames: SetBossHealth starts it, the next call replaces it, and
// disabling or destroying the view kills it.
void GameScreenWindowView::Awake() {
  if (auto* widget = timingTapWidget.Get()) widget->GetGameObject().SetActive(false);
  if (auto* button = settingsButton.Get())
    settingsClick_ = button->onClick.SubscribeScoped([this] { OnSettingsButtonClicked(); });
}

void GameScreenWindowView::OnDestroy() {
  settingsClick_.Reset();
  tweenHealth.Kill();
}

void GameScreenWindowView::OnEnable() {
  // Hidden before OnEnabled goes out, so a listener that shows the banner straight away is not
  // undone by this line.
  if (auto* banner = goRootBossfightBanner.Get()) banner->SetActive(false);
  OnEnabled.Invoke();
}

void GameScreenWindowView::OnDisable() {
  // The member is emptied before the kill, so code reached from Kill would find no running tween
  // here.
  platform::Tween running = std::exchange(tweenHealth, {});
  running.Kill();
}

void GameScreenWindowView::OnSettingsButtonClicked() {
  // A click on a locked view is dropped, not kept for the unlock.
  if (isSettingsActive) OnSettingsClicked.Invoke();
}

void GameScreenWindowView::SetLevel(std::int32_t levelNumber) {
  if (auto* text = levelText.Get()) text->text = fmt::format("LEVEL {0}", levelNumber);
}

void GameScreenWindowView::SetKillCount(std::int32_t killCount, std::int32_t fullCount) {
  if (auto* text = killCounter.Get()) text->text = fmt::format("{0}/{1}", killCount, fullCount);
}

void GameScreenWindowView::AnimatedUpdateKillCount(std::int32_t killCount, std::int32_t fullCount) {
  if (auto* bounce = killCounterAnimation.Get()) bounce->Play();
  SetKillCount(killCount, fullCount);
}

void GameScreenWindowView::SetLevelType(bool isBossFight) {
  if (auto* common = goRootCommonLevel.Get()) common->SetActive(!isBossFight);
  if (auto* boss = goRootBossLevel.Get()) boss->SetActive(isBossFight);
}

void GameScreenWindowView::ShowBossFightBanner() {
  if (auto* banner = goRootBossfightBanner.Get()) banner->SetActive(true);
}

void GameScreenWindowView::ShowBossHealth(bool show) {
  if (auto* bar = goRootBossHealthBar.Get()) bar->SetActive(show);
}

void GameScreenWindowView::SetBossHealth(float healthFillAmount) {
  // The finite test has to come first, because std::clamp hands a NaN back unchanged. So 1.4
  // becomes 1, -0.2 becomes 0, and both NaN and infinity become 0.
  const float fill = std::isfinite(healthFillAmount) ? std::clamp(healthFillAmount, 0.f, 1.f) : 0.f;
  auto* bar = healthBarBoss.Get();
  // A full value first empties the bar, so the tween sweeps from 0 to 1. A value such as 0.6
  // leaves the fill alone, and the bar moves on from where it stands.
  if (bar && fill >= 1.f) bar->SetFillAmount(0.f);
  ShowBossHealth(true);
  // The old tween ends before the new one starts, or both would write the same fill. This comes
  // ahead of the check for a bar, so it ends even when the image is gone.
  platform::Tween running = std::exchange(tweenHealth, {});
  running.Kill();
  if (!bar) return;
  // The tween's lambdas hold a checked reference, as the image can be destroyed in mid-tween: the
  // getter then gives 0 and the setter does nothing.
  platform::Ref<platform::Image> barRef = bar;
  tweenHealth = platform::Tween::To<float>(
                    [barRef] {
                      auto* image = barRef.Get();
                      return image ? image->FillAmount() : 0.f;
                    },
                    [barRef](float value) {
                      if (auto* image = barRef.Get()) image->SetFillAmount(value);
                    },
                    fill, kHealthTweenDuration)
                    .SetEase(platform::Ease::InOutQuad)
                    .SetTarget(*bar);
}

// Lists the members set on the template; the lock flag, the tween and the click subscription are
// run-time state and stay out.
void GameScreenWindowView::Describe(platform::ClassBuilder<GameScreenWindowView>& c) {
  c.Name("UI.GameScreen.GameScreenWindowView", "Game");
  c.Base<Screens::Base::BaseWindowView>();
  c.Field("levelText", &GameScreenWindowView::levelText);
  c.Field("killCounter", &GameScreenWindowView::killCounter);
  c.Field("killCounterAnimation", &GameScreenWindowView::killCounterAnimation);
  c.Field("settingsButton", &GameScreenWindowView::settingsButton);
  c.Field("healthBarBoss", &GameScreenWindowView::healthBarBoss);
  c.Field("goRootCommonLevel", &GameScreenWindowView::goRootCommonLevel);
  c.Field("goRootBossLevel", &GameScreenWindowView::goRootBossLevel);
  c.Field("goRootBossHealthBar", &GameScreenWindowView::goRootBossHealthBar);
  c.Field("goRootBossfightBanner", &GameScreenWindowView::goRootBossfightBanner);
  c.Field("timingTapWidget", &GameScreenWindowView::timingTapWidget);
  c.Field("delayAfterConfetty", &GameScreenWindowView::delayAfterConfetty);
}

}  // namespace UI::GameScreen
