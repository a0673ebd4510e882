// SPDX-License-Identifier: MIT
#include <exception>

#include "CancellationState.h"
#include "platform/CancellationRegistration.h"
#include "platform/CancellationScope.h"
#include "platform/CancellationToken.h"
#include "platform/CancellationTokenSource.h"
#include "platform/Log.h"
#include "platform/OperationCanceledException.h"

namespace platform {
namespace detail {

// Carries a cancel request from a source to the callbacks registered on its tokens. Source and
// tokens share one CancellationState: Cancel sets its flag once and then runs the callbacks, while
// Register adds one, or runs it at once if the flag is already set. Registrations hold the state
// weakly, so disposing one after the state is gone does nothing. Linked sources are built from the
// same parts, with a callback on each parent token that cancels the linked state.
std::uint64_t CancellationState::Add(std::function<void()> callback) {
  if (IsCanceled()) {
    callback();
    return 0;
  }
  const auto id = nextId_++;
  callbacks_.emplace_back(id, std::move(callback));
  return id;
}

bool CancellationState::Remove(std::uint64_t id) noexcept {
  for (auto it = callbacks_.begin(); it != callbacks_.end(); ++it)
    if (it->first == id) {
      callbacks_.erase(it);
      return true;
    }
  return false;
}

void CancellationState::Cancel() {
  // The exchange lets only the first call through; a repeated or nested Cancel returns at once.
  if (canceled_.exchange(true, std::memory_order_acq_rel)) return;
  // One at a time from the front: a callback may remove a later one, which then does not run.
  std::exception_ptr first;
  while (!callbacks_.empty()) {
    // The callback leaves the list before it runs, so it can call Remove without disturbing this
    // loop.
    auto callback = std::move(callbacks_.front().second);
    callbacks_.erase(callbacks_.begin());
    try {
      callback();
    } catch (...) {
      // A throwing callback does not stop the rest. If A throws and B removes C, B still runs, C
      // does not, and the caller gets A's exception at the end.
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace detail

bool CancellationRegistration::Dispose() noexcept {
  // Clearing id_ first makes a second Dispose return false.
  const auto id = std::exchange(id_, 0);
  auto state = state_.lock();
  state_.reset();
  return id != 0 && state && state->Remove(id);
}

bool CancellationToken::IsCancellationRequested() const noexcept { return state_ && state_->IsCanceled(); }

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledException(*this);
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!state_ || !callback) return {};
  const auto id = state_->Add(std::move(callback));
  // Id 0 means the callback has already run, so there is nothing left to dispose.
  if (id == 0) return {};
  return CancellationRegistration(state_, id);
}

struct CancellationTokenSource::Core {
  std::shared_ptr<detail::CancellationState> state = std::make_shared<detail::CancellationState>();
  std::vector<CancellationRegistration> links;  // on the tokens this source is linked to
};

CancellationTokenSource::CancellationTokenSource() : core_(std::make_shared<Core>()) {}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    std::initializer_list<CancellationToken> tokens) {
  return CreateLinkedTokenSource(std::vector<CancellationToken>(tokens));
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens) {
  CancellationTokenSource source;
  // The parents' callbacks see the linked state weakly, so a linked source that is dropped
  // leaves nothing behind on a long-lived parent.
  std::weak_ptr<detail::CancellationState> weak = source.core_->state;
  for (const auto& token : tokens) {
    // On a parent that is already cancelled this runs during Register, so the linked source is
    // returned cancelled.
    auto registration = token.Register([weak] {
      if (auto state = weak.lock()) state->Cancel();
    });
    source.core_->links.push_back(std::move(registration));
  }
  return source;
}

CancellationToken CancellationTokenSource::Token() const { return CancellationToken(core_->state); }

bool CancellationTokenSource::IsCancellationRequested() const noexcept { return core_->state->IsCanceled(); }

void CancellationTokenSource::Cancel() { core_->state->Cancel(); }

// Callback exceptions end here in the log, since letting one out of a noexcept function would
// terminate the process.
void CancellationScope::Cancel() noexcept {
  try {
    source_.Cancel();
  } catch (const std::exception& e) {
    Log::Error("Exception while ending the flows of an object: {}", e.what());
  } catch (...) {
    Log::Error("Unknown exception while ending the flows of an object");
  }
}

}  // namespace platform
