// SPDX-License-Identifier: MIT
#include "platform/SignalBus.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "platform/DiException.h"

namespace platform {

// Delivers signals to handlers through one declaration per signal type, which must exist before
// anything can subscribe. Subscribing appends a handler to the declaration's list, and firing
// calls the handlers in that order. Removal by id, by key or through a scoped subscription ends in
// the same Remove, which both marks the handler inactive and takes it off the list, so that it
// also stops a fire that is still running.
struct SignalBus::Declaration : detail::EventStateBase {
  struct Handler {
    SubscriptionId id;
    Call call;
    detail::SignalHandlerKey key;
    bool active = true;
  };
  std::string name;
  std::vector<std::shared_ptr<Handler>> handlers;

  bool Remove(SubscriptionId id) override {
    auto it = std::find_if(handlers.begin(), handlers.end(), [id](auto& h) { return h->id == id; });
    if (it == handlers.end()) return false;
    (*it)->active = false;  // a fire under way skips it from now on
    handlers.erase(it);
    return true;
  }
};

SignalBus::SignalBus() = default;
SignalBus::~SignalBus() = default;

void SignalBus::DeclareRaw(std::type_index type, const std::string& name) {
  auto [it, added] = declarations_.try_emplace(type);
  if (!added) throw DiException(fmt::format("Signal '{}' is declared twice on the signal bus", name));
  it->second = std::make_shared<Declaration>();
  it->second->name = name;
}

SignalBus::Declaration* SignalBus::Find(std::type_index type) const {
  auto it = declarations_.find(type);
  return it == declarations_.end() ? nullptr : it->second.get();
}

SignalBus::Declaration& SignalBus::Require(std::type_index type, const std::string& name, const char* action) const {
  if (auto* d = Find(type)) return *d;
  throw DiException(fmt::format("Cannot {} signal '{}': it is not declared on the signal bus", action, name));
}

void SignalBus::FireRaw(Declaration& declaration, const void* signal) {
  if (declaration.handlers.empty()) return;
  // The handlers as they stood when the fire began; each is checked before its call, since an
  // earlier handler may have unsubscribed it.
  const auto snapshot = declaration.handlers;
  for (const auto& handler : snapshot)
    if (handler->active) handler->call(signal);
}

SubscriptionId SignalBus::AddRaw(std::type_index type, const std::string& name, Call call,
                                 detail::SignalHandlerKey key) {
  Declaration& d = Require(type, name, "subscribe to");
  // Handlers with an empty key cannot be compared, so they skip the duplicate check and can be
  // removed only by id.
  if (!key.Empty())
    for (auto& h : d.handlers)
      if (h->key == key) throw DiException(fmt::format("The handler is already subscribed to signal '{}'", name));
  const SubscriptionId id = nextId_++;
  d.handlers.push_back(std::make_shared<Declaration::Handler>(Declaration::Handler{id, std::move(call), key, true}));
  return id;
}

bool SignalBus::TryUnsubscribe(SubscriptionId id) {
  // Ids come from one counter for all signals, so the id alone finds its handler without the
  // signal type.
  for (auto& [type, d] : declarations_)
    if (d->Remove(id)) return true;
  return false;
}

void SignalBus::Unsubscribe(SubscriptionId id) {
  if (!TryUnsubscribe(id)) throw DiException(fmt::format("Subscription {} does not exist on the signal bus", id));
}

bool SignalBus::RemoveByKey(std::type_index type, const std::string& name, const detail::SignalHandlerKey& key,
                            bool required) {
  Declaration* d = required ? &Require(type, name, "unsubscribe from") : Find(type);
  // The loop must end with the removal, since erasing from the list invalidates its iterators.
  if (d)
    for (auto& h : d->handlers)
      if (h->key == key) return d->Remove(h->id);
  if (required) throw DiException(fmt::format("The handler is not subscribed to signal '{}'", name));
  return false;
}

ScopedSubscription SignalBus::MakeScoped(std::type_index type, SubscriptionId id) {
  // Held weakly, so a scoped subscription does not keep the declaration alive after the bus is
  // gone.
  std::weak_ptr<detail::EventStateBase> state = declarations_.at(type);
  return ScopedSubscription(std::move(state), id);
}

std::size_t SignalBus::CountRaw(std::type_index type) const {
  auto* d = Find(type);
  return d ? d->handlers.size() : 0;
}

}  // namespace platform
