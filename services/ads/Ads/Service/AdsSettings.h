// SPDX-License-Identifier: MIT
// The game's ads settings, read from the settings file "Settings/AdsSettings.json" in the assets
// folder, beside the mediation SDK manager's settings:
//
//   {"androidBannerPhoneUnit": "", "androidInterUnits": "", "androidRewardedUnits": "",
//    "iosBannerPhoneUnit": "", "iosInterUnits": "", "iosRewardedUnits": "",
//    "shareDataWithoutConsent": false}
//
// The ad-unit ids are account settings of the product, issued by the ad-mediation service (32
// lower-case hexadecimal characters each): the repository holds empty placeholders, an empty id
// leaves the key storage's own default in place, and no id is ever logged.
// shareDataWithoutConsent is the data-sharing choice handed to the ad SDK while the game has no
// consent answer to give (the consent module switched off): not granted unless set.
// Every key may be left out; an unknown key or a value of the wrong kind makes the file unusable
// (logged, defaults used).
#pragma once

#include <string>
#include <string_view>

namespace Ads::Service {

struct AdsSettings {
  std::string androidBannerPhoneUnit;
  std::string androidInterUnits;
  std::string androidRewardedUnits;
  std::string iosBannerPhoneUnit;
  std::string iosInterUnits;
  std::string iosRewardedUnits;
  bool shareDataWithoutConsent = false;

  static constexpr std::string_view kAssetPath = "Settings/AdsSettings.json";

  /// Parses the file's text; the defaults, with an error line naming `source` (never a value),
  /// when it cannot be used.
  static AdsSettings Parse(std::string_view text, std::string_view source);
  /// The settings file of the assets folder; the defaults (logged) when it is missing or unusable.
  static AdsSettings Load();
};

}  // namespace Ads::Service
