// SPDX-License-Identifier: MIT
#include "startup/Core/Scenes/LoadingSceneIniter.h"

#include <chrono>
#include <exception>

#include "foundation/Core/ExtendedTasks/CancellationSourceRoot.h"
#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "platform/Application.h"
#include "platform/Delay.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/WhenAll.h"
#include "ui/UI/Widget/LoadingBarWidget.h"
#include "ui/UI/Windows/Settings/SettingsController.h"

namespace Core::Scenes {

// Runs the loading scene's flow as a coroutine that nobody awaits, from the first bar step to the
// unloading of the scene. The coroutine drives the bar and the scene loader, while the bar's
// filled event, subscribed at the start, calls UnloadCurrentScene. Since the object can go away
// during a wait, Dispose and the coroutine share alive_ as the sign that its members may still be
// used.
LoadingSceneIniter::LoadingSceneIniter(SceneLoader& sceneLoader, UI::Widget::LoadingBarWidget& loadingBarWidget,
                                       RemoteConfig::GameRemoteConfig& gameRemoteConfig,
                                       UI::Windows::Settings::SettingsController& settingsController)
    : BaseSceneIniter(sceneLoader),
      loadingBarWidget_(loadingBarWidget),
      gameRemoteConfig_(gameRemoteConfig),
      settingsController_(settingsController) {}

void LoadingSceneIniter::RunSceneFlow() { platform::Forget(RunSceneFlowAsync()); }

platform::Task<void> LoadingSceneIniter::RunSceneFlowAsync() {
  // Kept in the coroutine's own frame, so it can be checked even after the object has been
  // destroyed.
  const std::weak_ptr<int> alive = alive_;
  try {
    platform::Log::Info("LOADING: RunSceneFlow");
    // Subscribed before the first bar update, so no filled event can be missed.
    filledSubscription_ = loadingBarWidget_.OnProgressBarFilled.Subscribe([this] { UnloadCurrentScene(); });
    // The second argument repeats the previous target: 0 to 0.3, then 0.3 to 0.9, then 0.9 to 1.
    loadingBarWidget_.UpdateProgress(0.3f, 0.f);
    platform::Log::Info("LOADING: 0.3");

    // The wait is meant in real time: a paused or slowed game clock must not stretch it.
    int timeoutMs = 0;
    // Polls in steps of 200 ms, at most 45 of them (45 * 200 = 9000). A configuration that is
    // already there costs no wait, and running out of time is no error: the flow goes on without
    // it.
    while (!gameRemoteConfig_.IsRemoteConfigUpdated && timeoutMs < kRemoteConfigTimeoutMs) {
      timeoutMs += kRemoteConfigStepMs;
      platform::Log::Info("LOADING: timeout 200");
      co_await platform::Delay(std::chrono::milliseconds(kRemoteConfigStepMs),
                               ExtendedTasks::CancellationSourceRoot::Token(), platform::DelayClock::Real);
      // Must come before any member is touched again, as the object may have gone during the
      // delay.
      if (alive.expired()) co_return;
    }

    platform::Log::Info("LOADING: 0.9");
    loadingBarWidget_.UpdateProgress(0.9f, 0.3f);
    platform::Log::Info("LOADING: load game step");
    // Additive loading keeps the loading scene and its bar in place. Both loads are created before
    // either is awaited, so they can overlap.
    auto game = SceneLoader_.LoadSceneAsync(SceneType::Game, platform::LoadSceneMode::Additive, true);
    platform::Log::Info("LOADING: load ui step");
    auto ui = SceneLoader_.LoadSceneAsync(SceneType::Ui, platform::LoadSceneMode::Additive, true);
    co_await platform::WhenAll(game, ui);
    if (alive.expired()) co_return;

    // Done before the bar is sent to 1, because the filled event unloads this scene.
    settingsController_.LoadSettings();
    platform::Log::Info("LOADING: 1!");
    loadingBarWidget_.UpdateProgress(1.f, 0.9f);
  } catch (const std::exception& e) {
    // Without this the loading screen would stay for ever with nothing said: name the cause and
    // let a headless run stop on it.
    platform::Log::Error("LOADING: the loading flow failed: {}", e.what());
    platform::Application::ReportFatalError(std::string("loading flow failed: ") + e.what());
  }
}

void LoadingSceneIniter::UnloadCurrentScene() { SceneLoader_.UnloadSceneAsync(SceneType::Loading); }

void LoadingSceneIniter::Dispose() {
  // Drops the only owning pointer, so a suspended flow finds its weak pointer expired and returns
  // at its next check.
  alive_.reset();
  if (filledSubscription_ != 0) loadingBarWidget_.OnProgressBarFilled.Unsubscribe(filledSubscription_);
  filledSubscription_ = 0;
}

}  // namespace Core::Scenes
