// SPDX-License-Identifier: MIT
// A multicast event with delegate semantics: handlers run in subscription order, the same
// handler may be added twice, unsubscribing removes one subscription, and a raise works on the
// list as it stood when the raise began (a handler removed during a raise still runs in it).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

/// Identifies one subscription of an Event. Zero is "none".
using SubscriptionId = std::uint64_t;

namespace detail {
struct EventStateBase {
  virtual ~EventStateBase() = default;
  virtual bool Remove(SubscriptionId id) = 0;
};
}  // namespace detail

/// Ends a subscription when it goes out of scope (or on Reset). Safe if the event is gone.
class ScopedSubscription {
 public:
  ScopedSubscription() = default;
  ScopedSubscription(std::weak_ptr<detail::EventStateBase> state, SubscriptionId id)
      : state_(std::move(state)), id_(id) {}
  ScopedSubscription(ScopedSubscription&& o) noexcept : state_(std::move(o.state_)), id_(std::exchange(o.id_, 0)) {}
  ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
    if (this != &o) {
      Reset();
      state_ = std::move(o.state_);
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  ScopedSubscription(const ScopedSubscription&) = delete;
  ScopedSubscription& operator=(const ScopedSubscription&) = delete;
  ~ScopedSubscription() { Reset(); }

  void Reset() {
    if (id_ != 0)
      if (auto s = state_.lock()) s->Remove(id_);
    id_ = 0;
    state_.reset();
  }
  bool Active() const { return id_ != 0 && !state_.expired(); }

 private:
  std::weak_ptr<detail::EventStateBase> state_;
  SubscriptionId id_ = 0;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  SubscriptionId Subscribe(Handler handler) {
    const auto id = state_->nextId++;
    state_->handlers.emplace_back(id, std::make_shared<Handler>(std::move(handler)));
    return id;
  }
  /// Subscribes and returns a token that unsubscribes when destroyed.
  [[nodiscard]] ScopedSubscription SubscribeScoped(Handler handler) {
    const auto id = Subscribe(std::move(handler));
    return ScopedSubscription(std::weak_ptr<detail::EventStateBase>(state_), id);
  }
  /// Removes one subscription; false when it was not subscribed.
  bool Unsubscribe(SubscriptionId id) { return state_->Remove(id); }
  void Clear() { state_->handlers.clear(); }
  std::size_t Count() const { return state_->handlers.size(); }
  bool Empty() const { return state_->handlers.empty(); }

  void Invoke(Args... args) const {
    if (state_->handlers.empty()) return;
    auto snapshot = state_->handlers;  // handlers may (un)subscribe while we raise
    for (auto& [id, handler] : snapshot) (*handler)(args...);
  }
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

 private:
  struct State : detail::EventStateBase {
    std::vector<std::pair<SubscriptionId, std::shared_ptr<Handler>>> handlers;
    SubscriptionId nextId = 1;
    bool Remove(SubscriptionId id) override {
      for (auto it = handlers.begin(); it != handlers.end(); ++it)
        if (it->first == id) {
          handlers.erase(it);
          return true;
        }
      return false;
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace platform
