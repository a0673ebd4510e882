// SPDX-License-Identifier: MIT
// Where the consent answers are kept: a small key-value store of bools and texts.
#pragma once

#include <string>

namespace GDPR {

class IDataStorage {
 public:
  virtual ~IDataStorage() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void SetBool(const std::string& key, bool value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  /// False for a missing key.
  virtual bool GetBool(const std::string& key) const = 0;
  /// Empty for a missing key.
  virtual std::string GetString(const std::string& key) const = 0;
};

}  // namespace GDPR
