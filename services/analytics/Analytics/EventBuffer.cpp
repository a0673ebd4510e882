// SPDX-License-Identifier: MIT
#include "services/analytics/Analytics/EventBuffer.h"

#include "platform/Log.h"

namespace Analytics {

// Keeps events in arrival order and trims from the front after every addition, so the newest
// survive.
void EventBuffer::Add(std::string eventName, EventParameters parameters) {
  buffer_.push_back(HolderItem{std::move(eventName), std::move(parameters)});
  Trim();
}

std::deque<HolderItem> EventBuffer::TakeAll() {
  std::deque<HolderItem> taken;
  taken.swap(buffer_);
  // An emptied buffer starts a new overflow, which warns again.
  overflowing_ = false;
  return taken;
}

void EventBuffer::PutBack(std::deque<HolderItem> unsent) {
  // With capacity 3, unsent B, C and newer D, E join as B, C, D, E, and Trim drops B.
  for (auto& item : buffer_) unsent.push_back(std::move(item));
  buffer_ = std::move(unsent);
  Trim();
}

void EventBuffer::Trim() {
  if (buffer_.size() <= capacity_) {
    overflowing_ = false;
    return;
  }
  if (!overflowing_)
    platform::Log::Warning(
        "Analytics: more than {} events held for a network that is not ready; the oldest are dropped", capacity_);
  overflowing_ = true;
  while (buffer_.size() > capacity_) {
    buffer_.pop_front();
    ++dropped_;
  }
}

}  // namespace Analytics
