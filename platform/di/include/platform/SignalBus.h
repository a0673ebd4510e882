// SPDX-License-Identifier: MIT
// Typed signals between services that do not know each other. A signal is any copyable class;
// a type must be declared before it is fired or subscribed to.
//
//   bus.DeclareSignal<LoadLevelSignal>();                       // in an installer
//   bus.Fire(LoadLevelSignal{.LevelIndex = 3});                 // every subscriber, before Fire returns
//   bus.Subscribe(this, &LevelManager::OnLoadLevel);             // void OnLoadLevel(const LoadLevelSignal&)
//   bus.Subscribe<StartGameSignal>(this, &Hand::OnStartGame);    // void OnStartGame()
//   bus.Unsubscribe(this, &LevelManager::OnLoadLevel);           // in Dispose; an error if not subscribed
//   auto id = bus.Subscribe<PlayerDeathSignal>([&](const PlayerDeathSignal&) { ... });
//   bus.Unsubscribe(id);
//   loadLevel_ = bus.SubscribeScoped(this, &LevelManager::OnLoadLevel);  // a ScopedSubscription
//   loadLevel_.Reset();                                          // in Dispose; also on destruction
//
// A fire hands the signal to the handlers subscribed when it began, in subscription order; a
// handler unsubscribed during the fire (itself or another) is not called after that, and one
// subscribed during the fire is called from the next fire on. An exception from a handler
// leaves the fire and reaches the firer. A handler must be unsubscribed before its owner goes
// (services do it in their Dispose, components in OnDestroy); holding it as a scoped token
// member does that on its own, also when the bus has gone first. Main thread only.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "platform/Event.h"
#include "platform/detail/DiDetail.h"

namespace platform {

namespace detail {
/// Who subscribed: the owner object and its member function, so that the same pair can unsubscribe.
struct SignalHandlerKey {
  const void* owner = nullptr;
  const std::type_info* methodType = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method{};
  bool Empty() const { return owner == nullptr; }
  bool operator==(const SignalHandlerKey& o) const {
    return owner == o.owner && methodType && o.methodType && *methodType == *o.methodType && method == o.method;
  }
};

template <class O, class M>
SignalHandlerKey MakeSignalHandlerKey(O* owner, M method) {
  static_assert(sizeof(M) <= sizeof(SignalHandlerKey::method), "unexpected member function pointer size");
  SignalHandlerKey key;
  if constexpr (std::is_polymorphic_v<O>)
    key.owner = dynamic_cast<const void*>(owner);  // the whole object, whichever base `owner` points at
  else
    key.owner = owner;
  key.methodType = &typeid(M);
  std::memcpy(key.method.data(), &method, sizeof(M));
  return key;
}
}  // namespace detail

class SignalBus {
 public:
  SignalBus();
  ~SignalBus();
  SignalBus(const SignalBus&) = delete;
  SignalBus& operator=(const SignalBus&) = delete;

  /// Throws DiException when S is declared already.
  template <class S>
  void DeclareSignal() {
    DeclareRaw(typeid(S), detail::TypeName<S>());
  }
  template <class S>
  bool IsDeclared() const {
    return Find(typeid(S)) != nullptr;
  }

  /// Throws DiException when S is not declared.
  template <class S>
  void Fire(const S& signal) {
    FireRaw(Require(typeid(S), detail::TypeName<S>(), "fire"), &signal);
  }
  template <class S>
  void Fire() {
    Fire(S{});
  }
  /// Fires when S is declared; false (and nothing happens) otherwise.
  template <class S>
  bool TryFire(const S& signal) {
    auto* declaration = Find(typeid(S));
    if (declaration) FireRaw(*declaration, &signal);
    return declaration != nullptr;
  }
  template <class S>
  bool TryFire() {
    return TryFire(S{});
  }

  /// `handler` takes `const S&` or nothing. The returned id unsubscribes it.
  template <class S, class F>
  SubscriptionId Subscribe(F&& handler) {
    return AddRaw(typeid(S), detail::TypeName<S>(), Wrap<S>(std::forward<F>(handler)), {});
  }
  /// As Subscribe; the subscription ends when the returned token is destroyed or reset.
  template <class S, class F>
  [[nodiscard]] ScopedSubscription SubscribeScoped(F&& handler) {
    return MakeScoped(typeid(S), Subscribe<S>(std::forward<F>(handler)));
  }
  /// Subscribes a member function of `owner`; the pair is the subscription's identity, and
  /// subscribing the same pair twice is an error.
  template <class S, class O, class C>
  SubscriptionId Subscribe(O* owner, void (C::*handler)(const S&)) {
    static_assert(std::is_base_of_v<C, O>, "the handler must be a member of the owner's class");
    return AddRaw(
        typeid(S), detail::TypeName<S>(),
        [owner, handler](const void* s) { (owner->*handler)(*static_cast<const S*>(s)); },
        detail::MakeSignalHandlerKey(owner, handler));
  }
  template <class S, class O, class C>
  SubscriptionId Subscribe(O* owner, void (C::*handler)()) {
    static_assert(std::is_base_of_v<C, O>, "the handler must be a member of the owner's class");
    return AddRaw(
        typeid(S), detail::TypeName<S>(), [owner, handler](const void*) { (owner->*handler)(); },
        detail::MakeSignalHandlerKey(owner, handler));
  }

  /// As the member-function Subscribe; the subscription ends when the returned token is
  /// destroyed or reset. The token holds the bus weakly: it may outlive the bus, and it may be
  /// reset during a fire (the handler is not called after that).
  template <class S, class O, class C>
  [[nodiscard]] ScopedSubscription SubscribeScoped(O* owner, void (C::*handler)(const S&)) {
    return MakeScoped(typeid(S), Subscribe<S>(owner, handler));
  }
  template <class S, class O, class C>
  [[nodiscard]] ScopedSubscription SubscribeScoped(O* owner, void (C::*handler)()) {
    return MakeScoped(typeid(S), Subscribe<S>(owner, handler));
  }

  /// Throws DiException when the subscription does not exist (any more).
  void Unsubscribe(SubscriptionId id);
  /// False when the subscription does not exist (any more).
  bool TryUnsubscribe(SubscriptionId id);
  template <class S, class O, class C>
  void Unsubscribe(O* owner, void (C::*handler)(const S&)) {
    RemoveByKey(typeid(S), detail::TypeName<S>(), detail::MakeSignalHandlerKey(owner, handler), true);
  }
  template <class S, class O, class C>
  void Unsubscribe(O* owner, void (C::*handler)()) {
    RemoveByKey(typeid(S), detail::TypeName<S>(), detail::MakeSignalHandlerKey(owner, handler), true);
  }
  template <class S, class O, class C>
  bool TryUnsubscribe(O* owner, void (C::*handler)(const S&)) {
    return RemoveByKey(typeid(S), detail::TypeName<S>(), detail::MakeSignalHandlerKey(owner, handler), false);
  }
  template <class S, class O, class C>
  bool TryUnsubscribe(O* owner, void (C::*handler)()) {
    return RemoveByKey(typeid(S), detail::TypeName<S>(), detail::MakeSignalHandlerKey(owner, handler), false);
  }

  /// Current subscribers of S (0 when S is not declared).
  template <class S>
  std::size_t SubscriberCount() const {
    return CountRaw(typeid(S));
  }

 private:
  struct Declaration;
  using Call = std::function<void(const void*)>;

  template <class S, class F>
  static Call Wrap(F&& handler) {
    if constexpr (std::is_invocable_v<F&, const S&>) {
      return [h = std::forward<F>(handler)](const void* s) mutable { h(*static_cast<const S*>(s)); };
    } else {
      static_assert(std::is_invocable_v<F&>, "a signal handler takes `const S&` or nothing");
      return [h = std::forward<F>(handler)](const void*) mutable { h(); };
    }
  }

  void DeclareRaw(std::type_index type, const std::string& name);
  Declaration* Find(std::type_index type) const;
  Declaration& Require(std::type_index type, const std::string& name, const char* action) const;
  void FireRaw(Declaration& declaration, const void* signal);
  SubscriptionId AddRaw(std::type_index type, const std::string& name, Call call, detail::SignalHandlerKey key);
  bool RemoveByKey(std::type_index type, const std::string& name, const detail::SignalHandlerKey& key, bool required);
  ScopedSubscription MakeScoped(std::type_index type, SubscriptionId id);
  std::size_t CountRaw(std::type_index type) const;

  std::unordered_map<std::type_index, std::shared_ptr<Declaration>> declarations_;
  SubscriptionId nextId_ = 1;
};

}  // namespace platform
