// SPDX-License-Identifier: MIT
// The splash scene's flow: start analytics and install tracking without waiting for them, then
// replace the splash scene with the loading scene.
#pragma once

#include "platform/Ctor.h"
#include "startup/Core/Scenes/BaseSceneIniter.h"

namespace Analytics {
class GameAnalytics;
}
namespace UserProfile {
class ProfileModel;
}

namespace Core::Scenes {

class SplashSceneIniter : public BaseSceneIniter {
 public:
  using InjectCtor = platform::Ctor<SceneLoader&>;
  explicit SplashSceneIniter(SceneLoader& sceneLoader) : BaseSceneIniter(sceneLoader) {}

  void Construct(Analytics::GameAnalytics& gameAnalytics, UserProfile::ProfileModel& profileModel);

  void RunSceneFlow() override;
  /// The consent service's privacy-policy-accepted handler; nothing subscribes it in this build.
  void ProcessPrivacyPolicyAccept();

 private:
  void InitializeAnalyticsAndLoadGame();

  Analytics::GameAnalytics* gameAnalytics_ = nullptr;
  UserProfile::ProfileModel* profileModel_ = nullptr;
};

}  // namespace Core::Scenes
