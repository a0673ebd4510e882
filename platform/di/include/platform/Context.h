// SPDX-License-Identifier: MIT
// A context: a component that owns one container, runs its installers and drives the
// lifecycle of the services bound in it.
//
// Run():
//   1. picks the parent context (ProjectContext / SceneContext say how) and makes the container;
//   2. runs the installers in the order they were added;
//   3. checks that every binding is finished;
//   4. injects the scene's injectable components (SceneContext: every object of its scene;
//      ProjectContext: its own object tree);
//   5. makes the created-at-once (NonLazy) singles, in binding order;
//   6. makes every single bound here under a lifecycle interface, then calls Initialize on the
//      initialisable ones in binding order;
//   7. from the next frame, ticks them: Tick in FramePhase::Update, LateTick in
//      FramePhase::LateUpdate, FixedTick in FramePhase::FixedUpdate, each in binding order.
// When any step throws, the context disposes what it has made and rethrows.
//
// Dispose() (also when the component is destroyed, as when its scene unloads):
//   1. stops ticking; 2. disposes the child contexts, newest first; 3. calls Dispose on the
//   disposable services that exist, in reverse binding order (an exception is logged and the
//   others still run); 4. frees the services, newest first, and destroys the scene objects the
//   container made.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/DiContainer.h"
#include "platform/Engine.h"
#include "platform/IFixedTickable.h"
#include "platform/ILateTickable.h"
#include "platform/ITickable.h"
#include "platform/MonoInstaller.h"

namespace platform {

class Context : public Component {
 public:
  ~Context() override;

  /// Installers run in the order they are added, when Run is called.
  void AddInstaller(std::unique_ptr<InstallerBase> installer);
  template <class TInstaller, class... Args>
  TInstaller& AddInstaller(Args&&... args) {
    auto owned = std::make_unique<TInstaller>(std::forward<Args>(args)...);
    TInstaller& installer = *owned;
    AddInstaller(std::unique_ptr<InstallerBase>(std::move(owned)));
    return installer;
  }
  /// An installer placed in a scene; the context does not own it.
  void AddInstaller(MonoInstaller& installer);
  /// A function that installs bindings.
  void AddInstaller(std::function<void(DiContainer&)> install);

  /// Not owned; must outlive the context. Scene contexts without one use their parent's.
  void SetResourceProvider(IResourceProvider* provider);

  void Run();
  void Dispose();
  bool IsRunning() const { return state_ == State::Running; }
  bool IsDisposed() const { return state_ == State::Disposed; }

  /// The context's container, from the start of Run until Dispose.
  DiContainer& Container() const;
  Context* ParentContext() const { return parent_; }

 protected:
  Context() = default;
  /// The context whose container becomes the parent of this one; null for none.
  virtual Context* ChooseParent() = 0;
  /// Injects the components this context is responsible for (step 4 of Run).
  virtual void InjectSceneComponents(DiContainer& container) = 0;
  void OnDestroy() override { Dispose(); }

 private:
  enum class State { Created, Installing, Running, Disposed };
  struct InstallerSlot {
    std::unique_ptr<InstallerBase> owned;
    Ref<MonoInstaller> placed;
    std::function<void(DiContainer&)> function;
  };
  void AddSlot(InstallerSlot slot);
  void RunSteps();
  void StartTicking();
  template <class I>
  void TickAll(const std::vector<detail::LifecycleEntry<I>>& services, void (I::*tick)(), const char* what);

  State state_ = State::Created;
  std::vector<InstallerSlot> installers_;
  IResourceProvider* provider_ = nullptr;
  std::unique_ptr<DiContainer> container_;
  Context* parent_ = nullptr;
  std::vector<Context*> children_;
  std::vector<detail::LifecycleEntry<ITickable>> tickables_;
  std::vector<detail::LifecycleEntry<ILateTickable>> lateTickables_;
  std::vector<detail::LifecycleEntry<IFixedTickable>> fixedTickables_;
  std::vector<HookId> hooks_;
};

}  // namespace platform
