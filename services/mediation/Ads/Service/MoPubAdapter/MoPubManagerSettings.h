// SPDX-License-Identifier: MIT
// The settings of the mediation SDK's manager and of the networks it mediates, read from the
// settings file "Settings/MoPubManager.json" in the assets folder:
//
//   {"logLevel": "debug", "autoInitialize": false, "storeAppId": "", "initAdUnitId": "",
//    "locationSupport": false,
//    "consent": {"autoShowDialog": true, "locationText": "..."},
//    "networks": {"applovinSdkKey": "", "pangleAndroidAppId": "", "pangleIosAppId": "",
//                 "fyberAppId": ""}}
//
// The ids and keys belong to the publisher's accounts: the repository holds empty placeholders,
// and none of them is ever logged. Every key may be left out (its default stays); an unknown key
// or a value of the wrong kind makes the file unusable.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Ads::Service::MoPubAdapter {

struct MoPubManagerSettings {
  std::string logLevel = "info";
  /// Off in this game: the SDK starts only through the adapter's RunAdapter.
  bool autoInitialize = false;
  std::string storeAppId;
  /// The ad-unit id the SDK is started with.
  std::string initAdUnitId;
  bool locationSupport = false;
  bool consentAutoShowDialog = false;
  std::string consentLocationText;
  std::string applovinSdkKey;
  std::string pangleAndroidAppId;
  std::string pangleIosAppId;
  std::string fyberAndroidAppId;
  std::string fyberIosAppId;

  static constexpr std::string_view kAssetPath = "Settings/MoPubManager.json";

  /// Parses the file's text; nullopt with an error line naming `source` (never a value) when it
  /// cannot be used.
  static std::optional<MoPubManagerSettings> Parse(std::string_view text, std::string_view source);
  /// The settings file of the assets folder; nullopt (with a log line) when it is missing or
  /// unusable: the game then has no SDK manager and the SDK is never started.
  static std::optional<MoPubManagerSettings> Load();
};

/// Writes the defaults of the SDK's set-up components into a manager's settings: a set-up
/// command for the publisher, which the game itself never runs.
class MoPubManagerDefaultConfig {
 public:
  explicit MoPubManagerDefaultConfig(MoPubManagerSettings& target) : target_(target) {}
  void RestoreDefaults();

 private:
  void InstallMopubManager();
  void InstallConsent();
  void InstallApplovin();
  void InstallPangleDefaults();
  void InstallFyberDefault();

  MoPubManagerSettings& target_;
};

}  // namespace Ads::Service::MoPubAdapter
