// SPDX-License-Identifier: MIT
#include "platform/Context.h"

#include <algorithm>
#include <exception>

#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/Log.h"

namespace platform {

// Takes one container through its life: installers are collected first, Run installs, validates,
// injects, creates and initialises, and frame hooks then drive the ticks until Dispose. state_
// goes from Created through Installing to Running and ends at Disposed, and the loops read it to
// notice a Dispose made from inside a callback. Contexts form a tree in which a child's container
// points at its parent's, so a parent disposes its children before its own container.
Context::~Context() { Dispose(); }

// Refused as soon as Run starts, even from an installer, because RunSteps is then iterating over
// installers_ and a push_back would invalidate that loop.
void Context::AddSlot(InstallerSlot slot) {
  if (state_ != State::Created) throw DiException("Installers are added to a context before it runs");
  installers_.push_back(std::move(slot));
}

void Context::AddInstaller(std::unique_ptr<InstallerBase> installer) {
  if (!installer) throw DiException("AddInstaller was given null");
  AddSlot(InstallerSlot{std::move(installer), {}, {}});
}

void Context::AddInstaller(MonoInstaller& installer) { AddSlot(InstallerSlot{nullptr, &installer, {}}); }

void Context::AddInstaller(std::function<void(DiContainer&)> install) {
  if (!install) throw DiException("AddInstaller was given an empty function");
  AddSlot(InstallerSlot{nullptr, {}, std::move(install)});
}

void Context::SetResourceProvider(IResourceProvider* provider) {
  provider_ = provider;
  if (container_) container_->SetResourceProvider(provider);
}

DiContainer& Context::Container() const {
  if (!container_) throw DiException("The context's container exists only from Run until Dispose");
  return *container_;
}

void Context::Run() {
  if (state_ != State::Created) throw DiException("A context runs only once");
  state_ = State::Installing;
  try {
    RunSteps();
  } catch (...) {
    // Undoes whatever was reached, including the link to the parent, and leaves the state at
    // Disposed, so a failed context cannot be run again.
    Dispose();
    throw;
  }
}

void Context::RunSteps() {
  Context* parent = ChooseParent();
  container_ = std::make_unique<DiContainer>(parent ? &parent->Container() : nullptr, this);
  container_->SetResourceProvider(provider_);
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
  }

  for (auto& slot : installers_) {
    if (slot.owned) {
      container_->Install(*slot.owned);
    } else if (slot.function) {
      slot.function(*container_);
    } else {
      MonoInstaller* placed = slot.placed.Get();
      if (!placed) throw DiException("An installer placed in the scene was destroyed before its context ran");
      container_->Install(*placed);
    }
  }
  container_->ValidateBindings();
  InjectSceneComponents(*container_);
  container_->CreateNonLazy();

  // The local lifecycle services are resolved before the first Initialize, so a failure while
  // making one stops the run with none initialised.
  auto initializables = container_->ResolveLocalLifecycle<IInitializable>();
  tickables_ = container_->ResolveLocalLifecycle<ITickable>();
  lateTickables_ = container_->ResolveLocalLifecycle<ILateTickable>();
  fixedTickables_ = container_->ResolveLocalLifecycle<IFixedTickable>();
  container_->ResolveLocalLifecycle<IDisposable>();  // made now, so that each gets its Dispose

  state_ = State::Running;
  for (auto& entry : initializables) {
    if (state_ != State::Running) return;  // an initialise step disposed the context
    if (entry.Alive()) entry.service->Initialize();
  }
  // The last Initialize may have disposed the context after the loop's check. Hooks added then
  // would outlive it, since a second Dispose returns before removing them.
  if (state_ == State::Running) StartTicking();
}

// A std::exception from one service is logged and the rest still tick. With three services, if the
// second disposes the context, the state test ends the loop before the third.
template <class I>
void Context::TickAll(const std::vector<detail::LifecycleEntry<I>>& services, void (I::*tick)(), const char* what) {
  // By index: a tick may dispose this context, which empties the list.
  for (std::size_t i = 0; i < services.size() && state_ == State::Running; ++i) {
    const auto& entry = services[i];
    if (!entry.Alive()) continue;
    try {
      (entry.service->*tick)();
    } catch (const std::exception& e) {
      Log::Error("Exception in {} of '{}': {}", what, *entry.name, e.what());
    }
  }
}

void Context::StartTicking() {
  Engine& engine = Engine::Current();
  if (!tickables_.empty())
    hooks_.push_back(
        engine.AddFrameHook(FramePhase::Update, [this] { TickAll(tickables_, &ITickable::Tick, "Tick"); }));
  if (!lateTickables_.empty())
    hooks_.push_back(engine.AddFrameHook(FramePhase::LateUpdate,
                                         [this] { TickAll(lateTickables_, &ILateTickable::LateTick, "LateTick"); }));
  if (!fixedTickables_.empty())
    hooks_.push_back(engine.AddFrameHook(
        FramePhase::FixedUpdate, [this] { TickAll(fixedTickables_, &IFixedTickable::FixedTick, "FixedTick"); }));
}

void Context::Dispose() {
  if (state_ == State::Disposed) return;
  // Set before anything else, so a service that calls back into Dispose returns at once and a tick
  // loop in progress stops.
  state_ = State::Disposed;
  if (Engine::Exists())
    for (HookId id : hooks_) Engine::Current().RemoveFrameHook(id);
  hooks_.clear();

  // Children first, newest first; each leaves this list as it goes.
  while (!children_.empty()) children_.back()->Dispose();

  if (container_) {
    const auto disposables = container_->ExistingLocalLifecycle<IDisposable>();
    for (auto it = disposables.rbegin(); it != disposables.rend(); ++it) {
      if (!it->Alive()) continue;
      try {
        it->service->Dispose();
      } catch (const std::exception& e) {
        Log::Error("Exception in Dispose of '{}': {}", *it->name, e.what());
      }
    }
    // These hold raw service pointers, so they go before the container that keeps the objects
    // alive.
    tickables_.clear();
    lateTickables_.clear();
    fixedTickables_.clear();
    container_.reset();
  }
  if (parent_) {
    // The parent's disposal loop depends on this removal: otherwise back() would keep returning a
    // context whose Dispose does nothing.
    std::erase(parent_->children_, this);
    parent_ = nullptr;
  }
}

}  // namespace platform
