// SPDX-License-Identifier: MIT
// Writes every saved record when the application loses focus and when the project context is
// disposed (an orderly quit).
#pragma once

#include <string_view>

#include "foundation/Core/AppEventsBroadcaster.h"
#include "foundation/QuillonCommon/SaveSystem/DataContainer.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/Object.h"
#include "services/analytics/Analytics/GameAnalytics.h"

namespace Core::Controllers {

class AppController : public platform::IInitializable, public platform::IDisposable {
 public:
  using InjectCtor = platform::Ctor<AppEventsBroadcaster&, QuillonCommon::SaveSystem::DataContainer&,
                                    UserProfile::ProfileModel*, Analytics::GameAnalytics&>;
  /// The profile (when bound) and the analytics are held and not used.
  AppController(AppEventsBroadcaster& appEventsBroadcaster, QuillonCommon::SaveSystem::DataContainer& dataContainer,
                UserProfile::ProfileModel* profileModel, Analytics::GameAnalytics& gameAnalytics);

  /// Subscribes the focus handler to AppEventsBroadcaster::ApplicationFocus.
  void Initialize() override;
  /// Unsubscribes, then writes every saved record.
  void Dispose() override;
  /// Losing focus writes every saved record; gaining it does nothing. A failed write is logged
  /// and reported as an application failure.
  void OnApplicationFocus(bool hasFocus);

 private:
  void Save(std::string_view occasion);

  platform::Ref<AppEventsBroadcaster> appEventsBroadcaster_;
  QuillonCommon::SaveSystem::DataContainer& dataContainer_;
  UserProfile::ProfileModel* profileModel_;
  Analytics::GameAnalytics& gameAnalytics_;
  // The broadcaster is a scene object that may be gone before the dispose (at shutdown).
  platform::ScopedSubscription focusSubscription_;
};

}  // namespace Core::Controllers
