// SPDX-License-Identifier: MIT
#include "foundation/Core/Controllers/AppController.h"

#include <exception>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "platform/Log.h"

namespace Core::Controllers {

AppController::AppController(AppEventsBroadcaster& appEventsBroadcaster,
                             QuillonCommon::SaveSystem::DataContainer& dataContainer,
                             UserProfile::ProfileModel* profileModel, Analytics::GameAnalytics& gameAnalytics)
    : appEventsBroadcaster_(&appEventsBroadcaster),
      dataContainer_(dataContainer),
      profileModel_(profileModel),
      gameAnalytics_(gameAnalytics) {
  static_cast<void>(profileModel_);
  static_cast<void>(gameAnalytics_);
}

void AppController::Initialize() {
  if (auto* events = appEventsBroadcaster_.Get())
    focusSubscription_ =
        events->ApplicationFocus.SubscribeScoped([this](bool hasFocus) { OnApplicationFocus(hasFocus); });
}

void AppController::Dispose() {
  focusSubscription_.Reset();
  Save();
}

void AppController::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) Save();
}

void AppController::Save() {
  try {
    dataContainer_.Save();
  } catch (const std::exception& e) {
    platform::Log::Error("Saving the records failed: {}", e.what());
  }
}

}  // namespace Core::Controllers
