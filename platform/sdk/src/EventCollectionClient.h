// SPDX-License-Identifier: MIT
// The event-collection plug-in: batches of events posted as JSON over HTTP.
//
// Body of a post to <url>/events:
//   {"api_key": "...", "batch_id": 3, "events": [{"event_type": "game_start_level",
//    "event_properties": {...}, "time": 1700000000000}, ...]}
// batch_id counts from 1 in a run; a batch is posted again only when its earlier post was not
// answered with success, so a server may drop a batch id it has already taken.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "SdkCallLog.h"
#include "platform/IAnalyticsNetworkSdks.h"
#include "platform/SdkSettings.h"

namespace platform {
class WebRequest;
}

namespace platform::detail {

class EventCollectionClient final : public IEventCollectionClient {
 public:
  EventCollectionClient(const SdkSettings::Analytics& settings, std::shared_ptr<SdkCallLog> log);
  /// A post still on its way is stopped.
  ~EventCollectionClient() override;
  EventCollectionClient(const EventCollectionClient&) = delete;
  EventCollectionClient& operator=(const EventCollectionClient&) = delete;

  void SetLogging(bool enabled) override;
  void TrackSessionEvents(bool enabled) override;
  void Init(std::string_view url, std::string_view apiKey) override;
  void LogEvent(std::string_view name, const nlohmann::ordered_json& parameters) override;
  void Flush() override;
  std::size_t HeldBatches() const override;
  std::size_t OpenEvents() const override;
  bool IsPosting() const override;

  /// True for "https://host[:port]" and for "http://" on 127.0.0.1, localhost or [::1].
  static bool IsAcceptedUrl(std::string_view url);

 private:
  struct Batch {
    std::int64_t id = 0;
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
  };
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace platform::detail
