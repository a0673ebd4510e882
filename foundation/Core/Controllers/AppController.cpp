// SPDX-License-Identifier: MIT
#include "foundation/Core/Controllers/AppController.h"

#include <exception>

#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/QuillonCommon/SaveSystem/SaveReporting.h"
#include "platform/Application.h"
#include "platform/Log.h"

namespace Core::Controllers {

// Saves the records on losing focus and on disposal, both through Save, which logs and reports a
// std::exception instead of passing it on. Focus changes are heard only after Initialize, while
// Dispose saves whether or not that ran.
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
  // Without a broadcaster there is no subscription, and the save in Dispose still happens. The
  // handler captures this, so the subscription must not outlast the controller.
  if (auto* events = appEventsBroadcaster_.Get())
    focusSubscription_ =
        events->ApplicationFocus.SubscribeScoped([this](bool hasFocus) { OnApplicationFocus(hasFocus); });
}

void AppController::Dispose() {
  // Dropped first, so that no focus change can start another save through this handler during or
  // after the last one.
  focusSubscription_.Reset();
  Save("quitting");
}

void AppController::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) Save("losing focus");
}

void AppController::Save(std::string_view occasion) {
  try {
    QuillonCommon::SaveSystem::TrySave(dataContainer_, occasion);
  } catch (const std::exception& e) {
    platform::Log::Error("Saving the records failed: {}", e.what());
    platform::Application::ReportFailure("save", e.what());
  }
}

}  // namespace Core::Controllers
