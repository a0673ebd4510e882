// SPDX-License-Identifier: MIT
#include "services/consent/GDPR/OfflineCountryLimitations.h"

#include "platform/Assets.h"
#include "platform/Log.h"

namespace GDPR {

// Looks up minimum ages and age words by scanning lists from the settings asset, where the first
// match wins. Lookups without a match return a fallback, and an asset that cannot be read leaves
// both lists empty.
int OfflineCountryLimitations::GetMinAgeByRegion(const std::string& region) const {
  for (const auto& entry : CountyLimitations)
    if (entry.CountryCode == region) return entry.MinAge;
  return 0;
}

std::string OfflineCountryLimitations::GetWordFromAge(int age) const {
  // Must come first: the fallbacks below call front(), which is undefined on an empty vector.
  if (AgeWords.empty()) {
    platform::Log::Error("The offline country limitations have no age words; the age is left out");
    return {};
  }
  // With {16, "sixteen"} first and {13, ""} second, ages 13 and 18 both give "sixteen", so the
  // order of the entries matters.
  for (const auto& entry : AgeWords)
    if (entry.Age == age) return entry.Word.empty() ? AgeWords.front().Word : entry.Word;
  return AgeWords.front().Word;
}

std::shared_ptr<OfflineCountryLimitations> OfflineCountryLimitations::LoadOrDefault() {
  try {
    return platform::Assets::Load<OfflineCountryLimitations>(AssetPath);
  } catch (const platform::AssetError& e) {
    platform::Log::Warning("Offline country limitations not read ({}); no age words", e.what());
    return std::make_shared<OfflineCountryLimitations>();
  }
}

}  // namespace GDPR
