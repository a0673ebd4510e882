// SPDX-License-Identifier: MIT
// The loading scene's flow: the bar to 0.3, a wait of at most 9 s for the remote configuration,
// the bar to 0.9, the game and interface scenes loaded side by side, the stored sound settings
// applied, the bar to 1, and the loading scene unloaded once the bar's fill has finished.
#pragma once

#include <memory>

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
  void Dispose() override;

  /// Longest wait for the remote configuration, and one step of it, in milliseconds.
  static constexpr int kRemoteConfigTimeoutMs = 9000;
  static constexpr int kRemoteConfigStepMs = 200;

 private:
  platform::Task<void> RunSceneFlowAsync();

  UI::Widget::LoadingBarWidget& loadingBarWidget_;
  RemoteConfig::GameRemoteConfig& gameRemoteConfig_;
  UI::Windows::Settings::SettingsController& settingsController_;
  platform::SubscriptionId filledSubscription_ = 0;
  // The flow stops where it resumes after the initer's scene is gone (disposed or destroyed).
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Core::Scenes
