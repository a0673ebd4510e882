// SPDX-License-Identifier: MIT
// The loading scene's flow: the bar to 0.3, a wait of at most 9 s for the remote configuration,
// the bar to 0.9, the game and interface scenes loaded side by side, the stored sound settings
// applied, the bar to 1, and the loading scene unloaded once the bar's fill has finished. The
// flow ends with the initer: disposing it (its scene unloads) ends any wait at once.
#pragma once

#include "platform/CancellationScope.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/IDisposable.h"
#include "platform/Task.h"
#include "startup/Core/Scenes/BaseSceneIniter.h"

namespace RemoteConfig {
class GameRemoteConfig;
}
namespace UI::Widget {
class LoadingBarWidget;
}
namespace UI::Windows::Settings {
class SettingsController;
}

namespace Core::Scenes {

class LoadingSceneIniter : public BaseSceneIniter, public platform::IDisposable {
 public:
  using InjectCtor = platform::Ctor<SceneLoader&, UI::Widget::LoadingBarWidget&, RemoteConfig::GameRemoteConfig&,
                                    UI::Windows::Settings::SettingsController&>;
  LoadingSceneIniter(SceneLoader& sceneLoader, UI::Widget::LoadingBarWidget& loadingBarWidget,
                     RemoteConfig::GameRemoteConfig& gameRemoteConfig,
                     UI::Windows::Settings::SettingsController& settingsController);

  /// Starts the flow; nothing waits for it.
  void RunSceneFlow() override;
  void UnloadCurrentScene();
  /// Unsubscribes from the bar and ends the flow where it waits.
  void Dispose() override;

  /// Longest wait for the remote configuration, and one step of it, in milliseconds.
  static constexpr int kRemoteConfigTimeoutMs = 9000;
  static constexpr int kRemoteConfigStepMs = 200;

 private:
  platform::Task<void> RunSceneFlowAsync();

  UI::Widget::LoadingBarWidget& loadingBarWidget_;
  RemoteConfig::GameRemoteConfig& gameRemoteConfig_;
  UI::Windows::Settings::SettingsController& settingsController_;
  // The bar is a scene object: it may be destroyed before the dispose.
  platform::ScopedSubscription filledSubscription_;
  platform::CancellationScope flows_;  // last: ends the flow before the rest goes
};

}  // namespace Core::Scenes
