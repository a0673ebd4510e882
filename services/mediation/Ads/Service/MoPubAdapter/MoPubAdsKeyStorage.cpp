// SPDX-License-Identifier: MIT
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdsKeyStorage.h"

#include "platform/PlayerPrefs.h"
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubAdapterTestKeys.h"

namespace Ads::Service::MoPubAdapter {
namespace {

// Reads and writes the ad-unit ids in the player preferences, one string per key, with no cache in
// between. Getters for units pass the matching test unit as the fallback, which is returned but
// not stored. The adapter factory reads the whole set once, when it makes the adapter, so ids
// written later take effect only after its Reset.
const TestKeyCollection& Defaults() { return MoPubAdapterTestKeys::Collection().at("ALL"); }

}  // namespace

// The test table has no app id, so no test value stands in here.
std::string MoPubAdsKeyStorage::GetAppId() { return platform::PlayerPrefs::GetString(APP_ID, ""); }
std::string MoPubAdsKeyStorage::GetBannerPhoneId() {
  return platform::PlayerPrefs::GetString(BANNER_PHONE_UNITS, Defaults().BannerUnits);
}
std::string MoPubAdsKeyStorage::GetBannerTabletId() {
  // Phone and tablet share one default but not one key: with only BANNER_UNITS written, a tablet
  // still gets the test unit.
  return platform::PlayerPrefs::GetString(BANNER_TABLET_UNITS, Defaults().BannerUnits);
}
std::string MoPubAdsKeyStorage::GetRewardedId() {
  return platform::PlayerPrefs::GetString(REWARDED_UNITS, Defaults().RewardedUnits);
}
std::string MoPubAdsKeyStorage::GetInterId() {
  return platform::PlayerPrefs::GetString(INTER_UNITS, Defaults().InterUnits);
}

MoPubAdsSettings MoPubAdsKeyStorage::GetSettingsKeys() {
  // All five are plain strings, so a swapped pair would still compile; rewarded comes before
  // interstitial here.
  return MoPubAdsSettings(GetAppId(), GetBannerPhoneId(), GetBannerTabletId(), GetRewardedId(), GetInterId());
}

void MoPubAdsKeyStorage::SetAppId(const std::string& value) { platform::PlayerPrefs::SetString(APP_ID, value); }
void MoPubAdsKeyStorage::SetBannerPhoneUnits(const std::string& value) {
  platform::PlayerPrefs::SetString(BANNER_PHONE_UNITS, value);
}
void MoPubAdsKeyStorage::SetBannerTabletUnits(const std::string& value) {
  platform::PlayerPrefs::SetString(BANNER_TABLET_UNITS, value);
}
void MoPubAdsKeyStorage::SetInterUnits(const std::string& value) {
  platform::PlayerPrefs::SetString(INTER_UNITS, value);
}
void MoPubAdsKeyStorage::SetRewardedUnits(const std::string& value) {
  platform::PlayerPrefs::SetString(REWARDED_UNITS, value);
}

void MoPubAdsKeyStorage::SetSettingsKeys(const MoPubAdsSettings& settings) {
  SetAppId(settings.appKey);
  SetBannerPhoneUnits(settings.bannerUnitPhone);
  SetBannerTabletUnits(settings.bannerUnitTablet);
  SetInterUnits(settings.interUnit);
  SetRewardedUnits(settings.rewardUnit);
}

}  // namespace Ads::Service::MoPubAdapter
