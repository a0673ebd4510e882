// SPDX-License-Identifier: MIT
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubManagerSettings.h"

#include <exception>

#include "platform/Assets.h"
#include "platform/BoundedJson.h"
#include "platform/Log.h"

namespace Ads::Service::MoPubAdapter {
namespace {

using Json = platform::TypedJson::Json;

// Reads one member into a field of the matching kind; false for a value of another kind.
bool Read(const Json& value, std::string& out) {
  // Kinds are never converted: a number or null for a text field gives false and leaves the field
  // as it was.
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}
bool Read(const Json& value, bool& out) {
  // Only a JSON true or false passes; the text "true" and the number 1 do not.
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

}  // namespace

// Walks the members of the file's object and stores each in its field through the Read overload
// that fits the field's type. It is all or nothing: the first unknown key or wrong kind ends the
// parse with nullopt, so a half-filled record never reaches the caller. An empty object is valid
// and gives the struct's own defaults.
std::optional<MoPubManagerSettings> MoPubManagerSettings::Parse(std::string_view text, std::string_view source) {
  std::string error;
  const auto document = platform::TryParseBoundedJsonObject(text, &error);
  if (!document) {
    platform::Log::Error("Mediation manager settings '{}' are not usable: {}", source, error);
    return std::nullopt;
  }
  MoPubManagerSettings settings;
  // Takes only the key's name, so an account value cannot slip into the log line.
  const auto fail = [&](const std::string& key) {
    platform::Log::Error("Mediation manager settings '{}': key '{}' is unknown or of the wrong kind", source, key);
  };
  for (const auto& [name, value] : document->items()) {
    // Stays false when no branch matches, which makes an unknown key and a wrong kind end in the
    // same failure below.
    bool ok = false;
    if (name == "logLevel")
      ok = Read(value, settings.logLevel);
    else if (name == "autoInitialize")
      ok = Read(value, settings.autoInitialize);
    else if (name == "storeAppId")
      ok = Read(value, settings.storeAppId);
    else if (name == "initAdUnitId")
      ok = Read(value, settings.initAdUnitId);
    else if (name == "locationSupport")
      ok = Read(value, settings.locationSupport);
    else if (name == "consent" && value.is_object()) {
      // Being an object is enough for the group itself, so an empty one is accepted; its members
      // are checked one by one. A "consent" that is no object fits no branch and fails under its
      // own name.
      ok = true;
      for (const auto& [key, item] : value.items()) {
        const bool read = key == "autoShowDialog" ? Read(item, settings.consentAutoShowDialog)
                          : key == "locationText" ? Read(item, settings.consentLocationText)
                                                  : false;
        if (!read) {
          // The group is put before the key, so a bad "locationText" is reported as
          // "consent.locationText".
          fail("consent." + key);
          return std::nullopt;
        }
      }
    } else if (name == "networks" && value.is_object()) {
      ok = true;
      for (const auto& [key, item] : value.items()) {
        const bool read = key == "applovinSdkKey"       ? Read(item, settings.applovinSdkKey)
                          : key == "pangleAndroidAppId" ? Read(item, settings.pangleAndroidAppId)
                          : key == "pangleIosAppId"     ? Read(item, settings.pangleIosAppId)
                          : key == "fyberAndroidAppId"  ? Read(item, settings.fyberAndroidAppId)
                          : key == "fyberIosAppId"      ? Read(item, settings.fyberIosAppId)
                                                        : false;
        if (!read) {
          fail("networks." + key);
          return std::nullopt;
        }
      }
    }
    if (!ok) {
      fail(name);
      return std::nullopt;
    }
  }
  return settings;
}

// Tells a missing file, which is only a warning, from one that exists but cannot be read or
// parsed, which is an error. The try block also covers exceptions thrown while checking or reading
// the asset, so a standard exception there ends as nullopt too.
std::optional<MoPubManagerSettings> MoPubManagerSettings::Load() {
  try {
    if (!platform::Assets::Exists(kAssetPath)) {
      platform::Log::Warning("No mediation manager settings '{}': the mediation SDK is not started", kAssetPath);
      return std::nullopt;
    }
    return Parse(platform::Assets::ReadText(kAssetPath), kAssetPath);
  } catch (const std::exception& e) {
    platform::Log::Error("Mediation manager settings '{}' cannot be read: {}", kAssetPath, e.what());
    return std::nullopt;
  }
}

// Overwrites the target in place, so values already set for the log level, automatic start and
// consent texts are lost. Fields that no step assigns keep what they held.
void MoPubManagerDefaultConfig::RestoreDefaults() {
  InstallMopubManager();
  InstallConsent();
  InstallApplovin();
  InstallPangleDefaults();
  InstallFyberDefault();
}

// The account values stay as they are: they are the publisher's, never defaults of the code.
void MoPubManagerDefaultConfig::InstallMopubManager() {
  // Differs from the struct's default: a file without "logLevel" gives "info", while restoring
  // defaults gives "debug".
  target_.logLevel = "debug";
  target_.autoInitialize = false;
}

void MoPubManagerDefaultConfig::InstallConsent() {
  // Also unlike the struct, where the dialog is off and the text empty until a file or this step
  // sets them.
  target_.consentAutoShowDialog = true;
  target_.consentLocationText = "Your location is used to provide more targeted advertising.";
}

void MoPubManagerDefaultConfig::InstallApplovin() {}
void MoPubManagerDefaultConfig::InstallPangleDefaults() {}
void MoPubManagerDefaultConfig::InstallFyberDefault() {}

}  // namespace Ads::Service::MoPubAdapter
