// SPDX-License-Identifier: MIT
#include "platform/AsyncOperation.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/Log.h"

namespace platform {

// Brings an operation to one end, through Finish or Fail, and tells the handlers registered until
// then. Both ends meet in Complete, which sets done_ first, so later Finish, Fail and SetProgress
// calls change nothing. A handler added after the end runs at once inside AddCompleted and gets id
// 0.
SubscriptionId AsyncOperation::AddCompleted(CompletedHandler handler) {
  if (!handler) return 0;
  if (done_) {
    RunHandler(handler);
    return 0;
  }
  const auto id = nextId_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

bool AsyncOperation::RemoveCompleted(SubscriptionId id) {
  auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; });
  if (it == handlers_.end()) return false;
  handlers_.erase(it);
  return true;
}

void AsyncOperation::SetProgress(float progress) noexcept {
  // NaN is dropped here because std::clamp would pass it through.
  if (done_ || std::isnan(progress)) return;
  progress_ = std::clamp(progress, 0.f, 1.f);
}

void AsyncOperation::Finish() {
  if (done_) return;
  progress_ = 1.f;
  Complete();
}

void AsyncOperation::Fail(std::string error) {
  if (done_) return;
  error_ = error.empty() ? std::string("the operation failed") : std::move(error);
  Complete();
}

void AsyncOperation::Complete() {
  done_ = true;
  // Moving the list out keeps the loop valid when a handler adds or removes handlers.
  auto handlers = std::move(handlers_);
  handlers_.clear();
  for (auto& [id, handler] : handlers) RunHandler(handler);
}

void AsyncOperation::RunHandler(CompletedHandler& handler) {
  try {
    handler(*this);
  } catch (const std::exception& e) {
    Log::Error("Exception in an operation's completed handler: {}", e.what());
  } catch (...) {
    Log::Error("Unknown exception in an operation's completed handler");
  }
}

}  // namespace platform
