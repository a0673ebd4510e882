// SPDX-License-Identifier: MIT
#include "foundation/RemoteConfig/GameRemoteConfig.h"

#include <algorithm>
#include <cctype>

namespace RemoteConfig {
namespace {

// Ties the gameplay fields to their remote keys and signals when an A/B group id is present. The
// base class writes the accepted values first and then calls OnUpdatedCalled, which tests the id
// that is now in the field, whether it came from the provider or from the asset. Both a flag and
// an event report the id, so code that was not subscribed at that moment can still read the flag.
bool IsBlank(const std::string& text) {
  // Empty text counts as blank, since all_of is true for an empty range. The unsigned char
  // parameter matters because isspace is undefined for most negative values.
  return std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isspace(ch) != 0; });
}

}  // namespace

GameRemoteConfig::GameRemoteConfig() { static_cast<void>(platform::ClassOf<GameRemoteConfig>()); }

void GameRemoteConfig::Describe(platform::ClassBuilder<GameRemoteConfig>& c) {
  constexpr auto key = BaseRemoteConfig::RemoteKeyAttribute;
  constexpr auto min = BaseRemoteConfig::RemoteMinAttribute;
  c.Name("RemoteConfig.GameRemoteConfig", "Game");
  c.Base<BaseRemoteConfig>();
  c.Field("TutorialTimer", &GameRemoteConfig::TutorialTimer).Attribute(key, "tutorial_timer_sec").Attribute(min, "0");
  c.Field("hideWeaponDelaySec", &GameRemoteConfig::hideWeaponDelaySec)
      .Attribute(key, "hide_weapon_delay_sec")
      .Attribute(min, "0");
  c.Field("abAllowBonusLevels", &GameRemoteConfig::abAllowBonusLevels).Attribute(key, "ab_allow_bonus_levels");
  c.Field("abAllowInGameInter", &GameRemoteConfig::abAllowInGameInter).Attribute(key, "ab_allow_in_game_inter");
  c.Field("abHideWeaponAfterInactivity", &GameRemoteConfig::abHideWeaponAfterInactivity)
      .Attribute(key, "ab_hide_weapon_after_inactivity");
  c.Field("shopAdMaxClickCount", &GameRemoteConfig::shopAdMaxClickCount)
      .Attribute(key, "shop_ad_max_click_count")
      .Attribute(min, "0");
  c.Field("shopAdClickTimeoutMinutes", &GameRemoteConfig::shopAdClickTimeoutMinutes)
      .Attribute(key, "shop_ad_click_timeout_minutes")
      .Attribute(min, "0");
  c.Field("canDieNPCByOtherDeadNPC", &GameRemoteConfig::canDieNPCByOtherDeadNPC)
      .Attribute(key, "npc_can_die_by_other_dead_npc");
  c.Field("abTestGroupId", &GameRemoteConfig::abTestGroupId).Attribute(key, "group_id");
  c.Field("ignoreHitWhenNonSwipeWeapon", &GameRemoteConfig::ignoreHitWhenNonSwipeWeapon)
      .Attribute(key, "ignore_hit_when_non_swipe_weapon");
  c.Field("abTestLevelIndex", &GameRemoteConfig::abTestLevelIndex).Attribute(key, "ab_level_set").Attribute(min, "0");
}

void GameRemoteConfig::OnUpdatedCalled() {
  if (!IsBlank(abTestGroupId)) {
    // Set before the event so that its handlers already see the flag as true. A later update with
    // a blank id does not clear it.
    ShouldTrackAbTestGroupId = true;
    OnNeedToTrackAbTestGroupId.Invoke();
  }
  IsRemoteConfigUpdated = true;
}

}  // namespace RemoteConfig
