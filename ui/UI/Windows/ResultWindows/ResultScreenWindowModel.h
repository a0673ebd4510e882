// SPDX-License-Identifier: MIT
// What the result windows need of one play, counted while the level is played: the kills, the
// attempts (deaths add one), the bonus walls' multiplier and the level as it was when the play
// started (the level counter rises as soon as the route runs out, before the success window
// opens). The main screen resets it when a play starts; a revive keeps it.
#pragma once

#include <cstdint>

#include "foundation/Signals/ChangeBonusMultiplierSignal.h"
#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Ctor.h"
#include "platform/Event.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/SignalBus.h"
#include "services/analytics/Analytics/GameAnalytics.h"

namespace UI::Windows::ResultWindows {

class ResultScreenWindowModel : public platform::IInitializable, public platform::IDisposable {
 public:
  using InjectCtor = platform::Ctor<platform::SignalBus&, Analytics::GameAnalytics&, UserProfile::ProfileModel&>;
  ResultScreenWindowModel(platform::SignalBus& signalBus, Analytics::GameAnalytics& gameAnalytics,
                          UserProfile::ProfileModel& profileModel);

  std::int32_t Eliminations = 0;
  std::int32_t GlobalLevelIndex = 0;
  std::int32_t Attempts = 1;
  float BonusMultiplier = 1.f;
  /// Raised with the new Eliminations after each kill.
  platform::Event<std::int32_t> OnEliminationsUpdated;

  /// A new play: no kills, one attempt, multiplier 1, the profile's level as it is now.
  void Reset();

  /// Counts kills (reporting each as a completed step), deaths and the multiplier.
  void Initialize() override;
  void Dispose() override;

 private:
  void OnNpcEliminated();
  void OnPlayerDeath();
  void OnChangeBonusMultiplier(const Signals::ChangeBonusMultiplierSignal& signal);

  platform::SignalBus& signalBus_;
  Analytics::GameAnalytics& gameAnalytics_;
  UserProfile::ProfileModel& profileModel_;
  platform::ScopedSubscription eliminated_;
  platform::ScopedSubscription death_;
  platform::ScopedSubscription multiplier_;
};

}  // namespace UI::Windows::ResultWindows
