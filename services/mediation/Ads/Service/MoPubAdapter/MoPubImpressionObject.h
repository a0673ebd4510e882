// SPDX-License-Identifier: MIT
// One impression as the maker's analytics want it: a record of the SDK's impression data,
// written as one JSON object in the fields' order.
#pragma once

#include <string>

#include "platform/IMediationSdk.h"

namespace Ads::Service::MoPubAdapter {

struct MoPubImpressionObject {
  std::string id;
  std::string adgroup_name;
  std::string adgroup_id;
  int adgroup_priority = 0;
  std::string adgroup_type;
  std::string adunit_format;
  std::string adunit_id;
  std::string adunit_name;
  std::string network_name;
  std::string network_placement_id;
  std::string app_version;
  std::string country;
  std::string currency;
  std::string precision;
  double publisher_revenue = 0.0;

  static MoPubImpressionObject FromImpression(const platform::MediationImpressionData& data);
  /// The record as JSON text without indentation, written by the JSON library: texts escaped,
  /// numbers with "." as the decimal point whatever the locale.
  std::string ToJson() const;
  static std::string GetJsonImpression(const platform::MediationImpressionData& data);
};

}  // namespace Ads::Service::MoPubAdapter
