// SPDX-License-Identifier: MIT
// The user-acquisition tracker of the game's analytics: counts shown advertisements and sends
// the milestone events.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace Analytics {

class UAOptimizationAnalytics {
 public:
  using Send = std::function<void(const std::string& eventName, nlohmann::ordered_json parameters)>;
  static constexpr const char* AdsShownCountKey = "AdsShownCount";

  explicit UAOptimizationAnalytics(Send send) : send_(std::move(send)) {}

  /// Adds 1 to the preference integer "AdsShownCount"; at 10, 30, 50 and 100 sends
  /// "ad_performed_inter_<count>".
  void TryTrackAdShown();

 private:
  Send send_;
};

}  // namespace Analytics
