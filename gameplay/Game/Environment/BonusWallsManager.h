// SPDX-License-Identifier: MIT
// The bonus finale's referee. The jester's launch (OnNPCHitted) sets the level's score multiplier
// to 1 and each wall the flying body breaks sets it to that wall's scoreMod (the last wall broken
// counts, not the largest), as ChangeBonusMultiplierSignal; each of these events restarts a
// timeout of `timout` game-time seconds ("BonusWallsManagerTimeout") whose end finishes the level
// at once (LevelFinishImmediatelySignal).
//
// Once the finish is out the manager stops listening: a wall the body still reaches afterwards
// changes neither the multiplier the result shows nor the finish. Destroyed (its level unloaded),
// it stops listening and its timeout dies with it, so no finish comes from an unloaded level.
// Main thread.
#pragma once

#include <tuple>
#include <vector>

#include "gameplay/Game/Controllers/JesterNPC.h"
#include "gameplay/Game/Environment/BonusWallData.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/SignalBus.h"
#include "platform/TypeOf.h"

namespace Game::Environment {

class BonusWallsManager : public platform::Component, public platform::Injectable<BonusWallsManager> {
 public:
  static constexpr const char* kTimeoutTweenId = "BonusWallsManagerTimeout";

  // Authored in the level.
  std::vector<platform::Ref<BonusWallData>> walls;
  /// Game-time seconds from the latest event of the finale to the finish.
  float timout = 3.f;
  /// The finale's jester.
  platform::Ref<Controllers::JesterNPC> jesterNpc;

  void Constructor(platform::SignalBus& signalBus);
  static constexpr auto InjectMethods = std::tuple{&BonusWallsManager::Constructor};

  /// RefreshWall on every wall.
  void RefreshWalls();
  /// Listens to the jester's launch and to every wall's break (again from scratch).
  void Subsctibe();
  /// Stops listening.
  void Unsubscribe();

  /// Whether the finish has been signalled.
  bool HasFinished() const { return finished_; }

  static void Describe(platform::ClassBuilder<BonusWallsManager>& c);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnNpcHitted();
  void OnWallBroken(float scoreMod);
  /// Sends the multiplier and restarts the timeout.
  void ChangeMultiplier(float value);
  void Finish();

  platform::SignalBus* signalBus_ = nullptr;
  std::vector<platform::ScopedSubscription> subscriptions_;
  bool finished_ = false;
};

}  // namespace Game::Environment
