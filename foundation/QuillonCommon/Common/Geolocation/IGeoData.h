// SPDX-License-Identifier: MIT
// A country and its code, as a geolocation answer gives them.
#pragma once

#include <string>

namespace QuillonCommon::Common::Geolocation {

class IGeoData {
 public:
  virtual ~IGeoData() = default;
  virtual std::string Country() const = 0;
  virtual std::string CountryCode() const = 0;
};

}  // namespace QuillonCommon::Common::Geolocation
