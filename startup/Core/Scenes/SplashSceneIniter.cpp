// SPDX-License-Identifier: MIT
#include "startup/Core/Scenes/SplashSceneIniter.h"

#include "foundation/UserProfile/ProfileModel.h"
#include "services/analytics/Analytics/GameAnalytics.h"

namespace Core::Scenes {

// Starts analytics, reports the install and moves on to the loading scene. Construct must run
// before the flow, which uses both pointers unchecked.
void SplashSceneIniter::Construct(Analytics::GameAnalytics& gameAnalytics, UserProfile::ProfileModel& profileModel) {
  gameAnalytics_ = &gameAnalytics;
  profileModel_ = &profileModel;
}

void SplashSceneIniter::RunSceneFlow() { InitializeAnalyticsAndLoadGame(); }

void SplashSceneIniter::ProcessPrivacyPolicyAccept() { InitializeAnalyticsAndLoadGame(); }

void SplashSceneIniter::InitializeAnalyticsAndLoadGame() {
  gameAnalytics_->Init(*profileModel_);
  gameAnalytics_->TrackInstall(*profileModel_);
  // Comes last because it replaces the scene this object belongs to.
  SceneLoader_.LoadScene("Loading");
}

}  // namespace Core::Scenes
