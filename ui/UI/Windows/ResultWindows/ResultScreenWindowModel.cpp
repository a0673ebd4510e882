// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/ResultWindows/ResultScreenWindowModel.h"

#include "foundation/Signals/NpcEliminatedSignal.h"
#include "foundation/Signals/PlayerDeathSignal.h"

namespace UI::Windows::ResultWindows {

// Keeps the running totals of one play by listening to the signal bus. Initialize connects the
// kill, death and multiplier signals to their handlers and Dispose disconnects them, while Reset
// starts a new count without touching the subscriptions. The result windows read the public fields
// directly.
ResultScreenWindowModel::ResultScreenWindowModel(platform::SignalBus& signalBus,
                                                 Analytics::GameAnalytics& gameAnalytics,
                                                 UserProfile::ProfileModel& profileModel)
    : signalBus_(signalBus), gameAnalytics_(gameAnalytics), profileModel_(profileModel) {}

void ResultScreenWindowModel::Reset() {
  Eliminations = 0;
  Attempts = 1;
  BonusMultiplier = 1.f;
  // A copy, not a live read: later changes of the profile's level do not alter which level this
  // play is rewarded for.
  GlobalLevelIndex = profileModel_.GlobalLevelIndex();
}

void ResultScreenWindowModel::Initialize() {
  eliminated_ = signalBus_.SubscribeScoped<Signals::NpcEliminatedSignal>(
      [this](const Signals::NpcEliminatedSignal&) { OnNpcEliminated(); });
  death_ = signalBus_.SubscribeScoped<Signals::PlayerDeathSignal>(
      [this](const Signals::PlayerDeathSignal&) { OnPlayerDeath(); });
  multiplier_ = signalBus_.SubscribeScoped(this, &ResultScreenWindowModel::OnChangeBonusMultiplier);
}

void ResultScreenWindowModel::Dispose() {
  eliminated_.Reset();
  death_.Reset();
  multiplier_.Reset();
}

void ResultScreenWindowModel::OnNpcEliminated() {
  // Raised first, so listeners and analytics both get the new total: the first kill after a reset
  // reports 1.
  Eliminations += 1;
  OnEliminationsUpdated.Invoke(Eliminations);
  gameAnalytics_.CompleteStep(Eliminations, profileModel_);
}

void ResultScreenWindowModel::OnPlayerDeath() { Attempts += 1; }

void ResultScreenWindowModel::OnChangeBonusMultiplier(const Signals::ChangeBonusMultiplierSignal& signal) {
  // The latest signal replaces the value and does not multiply into it: 2 followed by 3 gives 3,
  // not 6.
  BonusMultiplier = signal.Value;
}

}  // namespace UI::Windows::ResultWindows
