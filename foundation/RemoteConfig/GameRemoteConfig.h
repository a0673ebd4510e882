// SPDX-License-Identifier: MIT
// Gameplay limits and A/B switches, tunable remotely. Loaded from the resource
// "Common/GameRemoteSO".
#pragma once

#include <cstdint>
#include <string>

#include "foundation/RemoteConfig/BaseRemoteConfig.h"
#include "platform/Event.h"

namespace RemoteConfig {

class GameRemoteConfig : public BaseRemoteConfig {
 public:
  static constexpr const char* ResourcePath = "Common/GameRemoteSO";

  GameRemoteConfig();

  /// Seconds before the main screen's tutorial hint.
  float TutorialTimer = 0.f;
  /// Seconds before an idle weapon hides.
  float hideWeaponDelaySec = 2.f;
  bool abAllowBonusLevels = true;
  bool abAllowInGameInter = true;
  bool abHideWeaponAfterInactivity = true;
  std::int32_t shopAdMaxClickCount = 3;
  /// Minutes the shop's advertisement reward stays locked after the limit.
  std::int32_t shopAdClickTimeoutMinutes = 60;
  bool canDieNPCByOtherDeadNPC = true;
  std::string abTestGroupId;
  bool ignoreHitWhenNonSwipeWeapon = true;
  /// Which level list the A/B test plays.
  std::int32_t abTestLevelIndex = 0;

  /// True once a field update has found an A/B group id, until the analytics send it.
  bool ShouldTrackAbTestGroupId = false;
  /// True from the first field update on, whether or not the fetch succeeded.
  bool IsRemoteConfigUpdated = false;
  /// Raised at a field update that finds an A/B group id.
  platform::Event<> OnNeedToTrackAbTestGroupId;

  static void Describe(platform::ClassBuilder<GameRemoteConfig>& c);

 protected:
  void OnUpdatedCalled() override;
};

}  // namespace RemoteConfig
