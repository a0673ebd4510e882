// SPDX-License-Identifier: MIT
// One analytics event as the game's analytics facade sent it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Analytics {

struct SentEvent {
  std::string eventName;
  /// The event's parameters by name, in the order they were added.
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  /// True for a user-acquisition milestone (sent with TrackUA).
  bool userAcquisition = false;
};

}  // namespace Analytics
