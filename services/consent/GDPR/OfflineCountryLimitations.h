// SPDX-License-Identifier: MIT
// The consent module's offline limits, settings asset "Settings/OfflineCountryLimitations.json":
// minimum ages per country code and the words that spell an age in the dialog's text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/TypeOf.h"

namespace GDPR {

struct CountryAge {
  std::string CountryCode;
  int MinAge = 0;

  static void Describe(platform::ClassBuilder<CountryAge>& c) {
    c.Name("GDPR.CountryAge", "Game");
    c.Field("CountryCode", &CountryAge::CountryCode);
    c.Field("MinAge", &CountryAge::MinAge);
  }
};

struct AgeWord {
  int Age = 0;
  std::string Word;

  static void Describe(platform::ClassBuilder<AgeWord>& c) {
    c.Name("GDPR.AgeWord", "Game");
    c.Field("Age", &AgeWord::Age);
    c.Field("Word", &AgeWord::Word);
  }
};

class OfflineCountryLimitations {
 public:
  static constexpr const char* AssetPath = "Settings/OfflineCountryLimitations.json";

  std::vector<CountryAge> CountyLimitations;
  std::vector<AgeWord> AgeWords;

  /// MinAge of the first entry whose code equals `region` exactly; 0 when there is none.
  int GetMinAgeByRegion(const std::string& region) const;
  /// Word of the first entry of that age; the first entry's word when there is none or its
  /// word is empty; empty (with an error line) when the list is empty.
  std::string GetWordFromAge(int age) const;

  /// The settings asset, or empty lists when it cannot be read (logged).
  static std::shared_ptr<OfflineCountryLimitations> LoadOrDefault();

  static void Describe(platform::ClassBuilder<OfflineCountryLimitations>& c) {
    c.Name("GDPR.OfflineCountryLimitations", "Game");
    c.Field("CountyLimitations", &OfflineCountryLimitations::CountyLimitations);
    c.Field("AgeWords", &OfflineCountryLimitations::AgeWords);
  }
};

}  // namespace GDPR
