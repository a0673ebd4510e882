// SPDX-License-Identifier: MIT
#include "services/consent/GDPR/PreferencesDataStorage.h"

#include <exception>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace GDPR {
namespace {

// Stores consent answers in the platform preferences, with bools held as ints. Each setter changes
// the value and then calls SaveNow, which logs a failed save instead of throwing. A setter's
// caller is therefore not told when the save failed.
void SaveNow() {
  try {
    platform::PlayerPrefs::Save();
  } catch (const std::exception& e) {
    platform::Log::Error("Consent answers not saved: {}", e.what());
  }
}

}  // namespace

bool PreferencesDataStorage::HasKey(const std::string& key) const { return platform::PlayerPrefs::HasKey(key); }

void PreferencesDataStorage::SetBool(const std::string& key, bool value) {
  platform::PlayerPrefs::SetInt(key, value ? 1 : 0);
  SaveNow();
}

void PreferencesDataStorage::SetString(const std::string& key, const std::string& value) {
  platform::PlayerPrefs::SetString(key, value);
  SaveNow();
}

bool PreferencesDataStorage::GetBool(const std::string& key) const {
  // A missing key and a stored false read alike here; HasKey tells them apart.
  return platform::PlayerPrefs::GetInt(key, 0) == 1;
}

std::string PreferencesDataStorage::GetString(const std::string& key) const {
  return platform::PlayerPrefs::GetString(key, "");
}

}  // namespace GDPR
