// SPDX-License-Identifier: MIT
#include "startup/Core/Scenes/LoadingSceneIniter.h"

#include <chrono>
#include <exception>

#include "foundation/RemoteConfig/GameRemoteConfig.h"
#include "platform/Application.h"
#include "platform/Delay.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/OperationCanceledException.h"
#include "platform/WhenAll.h"
#include "platform/WithCancellation.h"
#include "ui/UI/Widget/LoadingBarWidget.h"
#include "ui/UI/Windows/Settings/SettingsController.h"

namespace Core::Scenes {

LoadingSceneIniter::LoadingSceneIniter(SceneLoader& sceneLoader, UI::Widget::LoadingBarWidget& loadingBarWidget,
                                       RemoteConfig::GameRemoteConfig& gameRemoteConfig,
                                       UI::Windows::Settings::SettingsController& settingsController)
    : BaseSceneIniter(sceneLoader),
      loadingBarWidget_(loadingBarWidget),
      gameRemoteConfig_(gameRemoteConfig),
      settingsController_(settingsController) {}

void LoadingSceneIniter::RunSceneFlow() { platform::Forget(RunSceneFlowAsync()); }

platform::Task<void> LoadingSceneIniter::RunSceneFlowAsync() {
  try {
    platform::Log::Info("LOADING: RunSceneFlow");
    filledSubscription_ = loadingBarWidget_.OnProgressBarFilled.SubscribeScoped([this] { UnloadCurrentScene(); });
    loadingBarWidget_.UpdateProgress(0.3f, 0.f);
    platform::Log::Info("LOADING: 0.3");

    // The wait is meant in real time: a paused or slowed game clock must not stretch it.
    int timeoutMs = 0;
    while (!gameRemoteConfig_.IsRemoteConfigUpdated && timeoutMs < kRemoteConfigTimeoutMs) {
      timeoutMs += kRemoteConfigStepMs;
      platform::Log::Info("LOADING: timeout 200");
      co_await platform::Delay(std::chrono::milliseconds(kRemoteConfigStepMs), flows_.Token(), platform::Clock::Real);
    }

    platform::Log::Info("LOADING: 0.9");
    loadingBarWidget_.UpdateProgress(0.9f, 0.3f);
    platform::Log::Info("LOADING: load game step");
    auto game = SceneLoader_.LoadSceneAsync(SceneType::Game, platform::LoadSceneMode::Additive, true);
    platform::Log::Info("LOADING: load ui step");
    auto ui = SceneLoader_.LoadSceneAsync(SceneType::Ui, platform::LoadSceneMode::Additive, true);
    co_await platform::WithCancellation(platform::WhenAll(game, ui), flows_.Token());

    settingsController_.LoadSettings();
    platform::Log::Info("LOADING: 1!");
    loadingBarWidget_.UpdateProgress(1.f, 0.9f);
  } catch (const platform::OperationCanceledException&) {
    // The scene went away while the flow waited: it ends here, inside Dispose, and the scene
    // loads it started finish on their own.
    platform::Log::Info("LOADING: stopped, the loading scene is gone");
  } catch (const std::exception& e) {
    // Without this the loading screen would stay for ever with nothing said: name the cause and
    // let a headless run stop on it.
    platform::Log::Error("LOADING: the loading flow failed: {}", e.what());
    platform::Application::ReportFatalError(std::string("loading flow failed: ") + e.what());
  }
}

void LoadingSceneIniter::UnloadCurrentScene() { SceneLoader_.UnloadSceneAsync(SceneType::Loading); }

void LoadingSceneIniter::Dispose() {
  filledSubscription_.Reset();
  flows_.Cancel();
}

}  // namespace Core::Scenes
