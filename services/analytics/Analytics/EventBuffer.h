// SPDX-License-Identifier: MIT
// The events a network holds until its SDK is ready, in arrival order. Each network has its own
// (the project context binds it as transient). At most Capacity() events are held: a network
// whose SDK never becomes ready would otherwise grow it for the whole run; past the capacity the
// oldest event is dropped, with a warning on the first drop of each overflow. Main thread.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "services/analytics/Analytics/IAnalytics.h"

namespace Analytics {

struct HolderItem {
  std::string EventName;
  EventParameters Parameters;
};

class EventBuffer {
 public:
  static constexpr std::size_t kDefaultCapacity = 1000;

  EventBuffer() = default;
  explicit EventBuffer(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

  void Add(std::string eventName, EventParameters parameters);
  void ClearBuffer() { buffer_.clear(); }
  const std::deque<HolderItem>& Buffer() const { return buffer_; }
  std::size_t Capacity() const { return capacity_; }
  /// Events dropped so far because the buffer was full.
  std::size_t Dropped() const { return dropped_; }

  /// Takes every held event out (the flusher's step); the buffer is empty afterwards.
  std::deque<HolderItem> TakeAll();
  /// Puts events that could not be sent back in front of those added since, keeping the cap.
  void PutBack(std::deque<HolderItem> unsent);

 private:
  void Trim();

  std::deque<HolderItem> buffer_;
  std::size_t capacity_ = kDefaultCapacity;
  std::size_t dropped_ = 0;
  bool overflowing_ = false;
};

}  // namespace Analytics
