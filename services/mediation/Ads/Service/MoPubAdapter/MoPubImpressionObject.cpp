// SPDX-License-Identifier: MIT
#include "services/mediation/Ads/Service/MoPubAdapter/MoPubImpressionObject.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace Ads::Service::MoPubAdapter {

// Copies the SDK's impression data into a flat record and writes that record as one JSON object.
// GetJsonImpression chains the two steps: FromImpression settles missing or unusable numbers, so
// ToJson can write every field without checks. A new field needs a line in both, or it is either
// left at its default or missing from the text.
MoPubImpressionObject MoPubImpressionObject::FromImpression(const platform::MediationImpressionData& data) {
  MoPubImpressionObject o;
  o.id = data.impressionId;
  o.adgroup_name = data.adGroupName;
  o.adgroup_id = data.adGroupId;
  // A missing priority becomes 0 and cannot be told from a real priority of 0 in the report.
  o.adgroup_priority = data.adGroupPriority.value_or(0);
  o.adgroup_type = data.adGroupType;
  o.adunit_format = data.adUnitFormat;
  o.adunit_id = data.adUnitId;
  o.adunit_name = data.adUnitName;
  o.network_name = data.networkName;
  o.network_placement_id = data.networkPlacementId;
  o.app_version = data.appVersion;
  o.country = data.country;
  o.currency = data.currency;
  o.precision = data.precision;
  // JSON has no NaN or infinity: a revenue the SDK cannot express counts as none.
  const double revenue = data.publisherRevenue.value_or(0.0);
  o.publisher_revenue = std::isfinite(revenue) ? revenue : 0.0;
  return o;
}

std::string MoPubImpressionObject::ToJson() const {
  // The ordered variant keeps keys in the order they are inserted; the library's plain json type
  // would sort them by name. Reordering the assignments below therefore changes the text.
  nlohmann::ordered_json json;
  json["id"] = id;
  json["adgroup_name"] = adgroup_name;
  json["adgroup_id"] = adgroup_id;
  json["adgroup_priority"] = adgroup_priority;
  json["adgroup_type"] = adgroup_type;
  json["adunit_format"] = adunit_format;
  json["adunit_id"] = adunit_id;
  json["adunit_name"] = adunit_name;
  json["network_name"] = network_name;
  json["network_placement_id"] = network_placement_id;
  json["app_version"] = app_version;
  json["country"] = country;
  json["currency"] = currency;
  json["precision"] = precision;
  json["publisher_revenue"] = publisher_revenue;
  // Invalid UTF-8 from a network is replaced rather than failing the whole report.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string MoPubImpressionObject::GetJsonImpression(const platform::MediationImpressionData& data) {
  return FromImpression(data).ToJson();
}

}  // namespace Ads::Service::MoPubAdapter
