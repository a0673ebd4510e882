// SPDX-License-Identifier: MIT
// The consent module's settings asset "Settings/GdprLinksSettings.json": the region-service
// addresses, the privacy-policy address, the partner link lists and the dialog texts (the
// privacy-policy text may hold the placeholder "<age>"), plus the region request's time-out.
// The repository holds placeholder texts and addresses only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/TypeOf.h"
#include "services/consent/GDPR/GdprResponse.h"

namespace GDPR {

struct LinkContainer {
  std::string Name;
  std::string Url;

  static void Describe(platform::ClassBuilder<LinkContainer>& c) {
    c.Name("GDPR.LinkContainer", "Game");
    c.Field("Name", &LinkContainer::Name);
    c.Field("Url", &LinkContainer::Url);
  }
};

class GdprLinksSettings {
 public:
  static constexpr const char* AssetPath = "Settings/GdprLinksSettings.json";
  static constexpr double DefaultRequestTimeoutSeconds = 10.0;

  /// A canned region answer for the editor; not used by the game.
  bool EditorShouldUseTestResponse = false;
  GdprResponse EditorGdprTestResponse{"UA", 0, "none"};
  std::string DevCheckServerURL;
  /// The region service the game asks: "https://..." ("http://" only on loopback).
  std::string ProdCheckServerURL;
  std::string PrivacyPolicyURL;
  std::vector<LinkContainer> AdvertisementPartnersURLs;
  std::vector<LinkContainer> AnalyticsAndSupportPartnersURLs;
  std::string ExplanationText;
  std::string AdvertisementDescription;
  std::string AnalyticsDescription;
  std::string PrivacyPolicyDescription;
  /// Seconds the region request may take before it counts as failed (0 or less: the default).
  double RequestTimeoutSeconds = DefaultRequestTimeoutSeconds;

  /// One rich-text link line per entry, in order: <link="URL">NAME</link> and a blank, then a
  /// line break.
  static std::string ConvertToText(const std::vector<LinkContainer>& links);
  std::string GetAdsUrlsText() const { return ConvertToText(AdvertisementPartnersURLs); }
  std::string GetSupportUrlsText() const { return ConvertToText(AnalyticsAndSupportPartnersURLs); }

  /// The settings asset, or the defaults (no region address: every request then fails to the
  /// strict answer) when it cannot be read (logged).
  static std::shared_ptr<GdprLinksSettings> LoadOrDefault();

  static void Describe(platform::ClassBuilder<GdprLinksSettings>& c) {
    c.Name("GDPR.GdprLinksSettings", "Game");
    c.Field("EditorShouldUseTestResponse", &GdprLinksSettings::EditorShouldUseTestResponse);
    c.Field("EditorGdprTestResponse", &GdprLinksSettings::EditorGdprTestResponse);
    c.Field("DevCheckServerURL", &GdprLinksSettings::DevCheckServerURL);
    c.Field("ProdCheckServerURL", &GdprLinksSettings::ProdCheckServerURL);
    c.Field("PrivacyPolicyURL", &GdprLinksSettings::PrivacyPolicyURL);
    c.Field("AdvertisementPartnersURLs", &GdprLinksSettings::AdvertisementPartnersURLs);
    c.Field("AnalyticsAndSupportPartnersURLs", &GdprLinksSettings::AnalyticsAndSupportPartnersURLs);
    c.Field("ExplanationText", &GdprLinksSettings::ExplanationText);
    c.Field("AdvertisementDescription", &GdprLinksSettings::AdvertisementDescription);
    c.Field("AnalyticsDescription", &GdprLinksSettings::AnalyticsDescription);
    c.Field("PrivacyPolicyDescription", &GdprLinksSettings::PrivacyPolicyDescription);
    c.Field("RequestTimeoutSeconds", &GdprLinksSettings::RequestTimeoutSeconds);
  }
};

}  // namespace GDPR
