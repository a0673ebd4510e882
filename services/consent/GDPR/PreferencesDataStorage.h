// SPDX-License-Identifier: MIT
// The consent answers in the key-value preference store: a bool is the int 1 or 0 (only a
// stored 1 reads true, a missing key reads false); a missing text reads empty. Every write is
// saved at once, so an answer survives a crash. Main thread.
#pragma once

#include <string>

#include "services/consent/GDPR/IDataStorage.h"

namespace GDPR {

class PreferencesDataStorage final : public IDataStorage {
 public:
  bool HasKey(const std::string& key) const override;
  void SetBool(const std::string& key, bool value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool GetBool(const std::string& key) const override;
  std::string GetString(const std::string& key) const override;
};

}  // namespace GDPR
