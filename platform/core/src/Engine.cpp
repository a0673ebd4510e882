// SPDX-License-Identifier: MIT
#include "platform/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "ApplicationState.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace platform {
namespace {
// Runs the game frame by frame: Step advances the clock, starts new components, calls component
// and frame hooks phase by phase, and destroys what was asked for. Components are reached through
// one list per hook; leaving a list only makes a hole, which CompactLists closes when no walk is
// running. Destroy marks and queues, and FlushDestroys deletes later, so objects outlive the hook
// that destroys them. A game object can only be built while an engine exists.
Engine* g_current = nullptr;

// A component's hook that throws is logged; the frame goes on, as an engine does.
template <class F>
void Guarded(Component& c, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("{} on '{}': {}", "Exception in component", c.GetGameObject().Name(), e.what());
  } catch (...) {
    Log::Error("Unknown exception in component on '{}'", c.GetGameObject().Name());
  }
}
}  // namespace

Engine::Engine() {
  if (g_current) throw std::logic_error("only one Engine may exist at a time");
  g_current = this;
  Time::S() = Time::State{};
  MainThreadQueue::Instance().Clear();
  auto& app = Application::S();
  app.playing = true;
  // Application's state outlives any engine, so a quit request, fatal error or failures from the
  // last run must be wiped here. Settings such as the version and data path are kept.
  app.quitRequested = false;
  app.fatalError.clear();
  app.failures.clear();
  app.focus = true;
  app.paused = false;
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
  persistent_ = scenes_.back().get();
}

Engine::~Engine() {
  Application::S().playing = false;
  // Everything left is torn down with its OnDisable/OnDestroy notices, newest scene first.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
    for (auto* root : (*it)->RootObjects()) Destroy(*root);
  FlushDestroys();
  scenes_.clear();
  MainThreadQueue::Instance().Clear();
  hooks_.clear();
  // Cleared last: OnDestroy hooks may call the free Destroy, and component destructors unregister
  // themselves, both through Engine::Current.
  g_current = nullptr;
}

Engine& Engine::Current() {
  assert(g_current && "no Engine exists");
  if (!g_current) throw std::logic_error("no Engine exists");
  return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

void Engine::Step(float dt) {
  // A NaN, infinite or negative dt becomes 0: the frame still counts and runs its hooks, but time
  // stands still.
  if (!std::isfinite(dt) || dt < 0.f) dt = 0.f;
  inFrame_ = true;
  auto& t = Time::S();
  ++t.frameCount;
  t.unscaledDeltaTime = dt;
  t.deltaTime = dt * t.timeScale;
  t.unscaledTime += dt;
  t.gameTime += t.deltaTime;

  // Input hooks come before StartPending, so an active component they add can start and get its
  // Update in this same frame.
  RunHooks(FramePhase::Input);
  StartPending();

  // Fixed steps follow game time, so none run while time is stopped.
  fixedAccumulator_ += t.deltaTime;
  int steps = 0;
  const double step = t.fixedDeltaTime;
  // The 1e-9 lets a sum that rounding left just short of a step still count. With a step of 0.02
  // and 0.05 gathered, two steps run and 0.01 carries over to the next frame.
  while (fixedAccumulator_ + 1e-9 >= step && steps < MaxFixedStepsPerFrame) {
    fixedAccumulator_ -= step;
    ++steps;
    t.inFixedStep = true;
    ForEachLive(ComponentList::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
    RunHooks(FramePhase::FixedUpdate);
    RunHooks(FramePhase::Physics);
    t.inFixedStep = false;
  }
  // Only the cap on steps can leave a whole step here; with 0.05 left over and a step of 0.02,
  // 0.01 is kept.
  if (fixedAccumulator_ >= step) fixedAccumulator_ = std::fmod(fixedAccumulator_, step);  // drop the backlog

  ForEachLive(ComponentList::Update, [](Component& c) { c.Update(); });
  RunHooks(FramePhase::Update);
  MainThreadQueue::Instance().Drain(t.frameCount);
  RunHooks(FramePhase::Tweens);
  ForEachLive(ComponentList::LateUpdate, [](Component& c) { c.LateUpdate(); });
  RunHooks(FramePhase::LateUpdate);
  QueueDueDestroys();
  FlushDestroys();
  RunHooks(FramePhase::Render);
  inFrame_ = false;
}

void Engine::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames, float dt) {
  for (int i = 0; i < maxFrames; ++i) {
    Step(dt);
    if (done()) return true;
  }
  return done();
}

template <class F>
void Engine::ForEachLive(ComponentList which, F&& f) {
  // Components added during this walk wait for the next frame (they have not started); those
  // that go leave a hole, so the list keeps its places under us.
  Listed& list = List(which);
  const std::size_t n = list.items.size();
  ++walking_;
  for (std::size_t i = 0; i < n; ++i) {
    // Read afresh by index, since a hook may add a component and make the vector move its storage.
    // Null is a hole left by a component that went.
    Component* c = list.items[i];
    if (c && c->started_ && c->IsActiveAndEnabled()) Guarded(*c, [&] { f(*c); });
  }
  --walking_;
}

void Engine::StartPending() {
  // Starting may add components; those are listed after `n` and start next frame.
  Listed& pending = List(ComponentList::Start);
  const std::size_t n = pending.items.size();
  ++walking_;
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = pending.items[i];
    if (!c) continue;
    if (c->IsActiveAndEnabled()) {
      // Taken off the list and marked before Start runs, so a Start that throws is not tried
      // again. Inactive or disabled components stay listed and are looked at again next frame.
      Unlist(ComponentList::Start, *c);
      c->started_ = true;
      Guarded(*c, [&] { c->Start(); });
    } else if (c->destroyed_) {
      Unlist(ComponentList::Start, *c);
    }
  }
  --walking_;
}

void Engine::Enlist(ComponentList which, Component& c) {
  Listed& list = List(which);
  c.listSlots_[static_cast<std::size_t>(which)] = static_cast<std::uint32_t>(list.items.size());
  list.items.push_back(&c);
}

void Engine::Unlist(ComponentList which, Component& c) {
  std::uint32_t& slot = c.listSlots_[static_cast<std::size_t>(which)];
  if (slot == detail::kNotListed) return;
  Listed& list = List(which);
  assert(slot < list.items.size() && list.items[slot] == &c);
  // Nulled rather than erased: erasing would shift the later components, making their stored slots
  // wrong and a running walk skip one.
  list.items[slot] = nullptr;
  ++list.holes;
  slot = detail::kNotListed;
}

void Engine::CompactLists() {
  if (walking_ > 0) return;
  for (std::size_t which = 0; which < detail::kComponentListCount; ++which) {
    Listed& list = lists_[which];
    if (list.holes == 0) continue;
    std::size_t kept = 0;
    for (Component* c : list.items) {
      if (!c) continue;
      // Entries move forward in order, so hooks keep running in order of registration. [A, hole,
      // B] becomes [A, B]: B's slot goes from 2 to 1 and the list shrinks to 2.
      c->listSlots_[which] = static_cast<std::uint32_t>(kept);
      list.items[kept++] = c;
    }
    list.items.resize(kept);
    list.holes = 0;
  }
}

void Engine::RegisterComponent(Component& c) {
  if (dynamic_cast<Transform*>(&c)) {
    c.started_ = true;  // transforms have no hooks
    c.frameHooks_ = 0;
    return;
  }
  // A component waits here for its Start whatever hooks it has. It joins its hook lists at once
  // too, where ForEachLive passes over it until started_ is set.
  Enlist(ComponentList::Start, c);
  if (c.frameHooks_ & detail::kFixedUpdateHook) Enlist(ComponentList::FixedUpdate, c);
  if (c.frameHooks_ & detail::kUpdateHook) Enlist(ComponentList::Update, c);
  if (c.frameHooks_ & detail::kLateUpdateHook) Enlist(ComponentList::LateUpdate, c);
  if (c.frameHooks_ & detail::kApplicationHooks) Enlist(ComponentList::Application, c);
}

void Engine::UnregisterComponent(Component& c) {
  for (std::size_t which = 0; which < detail::kComponentListCount; ++which)
    Unlist(static_cast<ComponentList>(which), c);
}

std::size_t Engine::HookedComponentCount(FramePhase phase) const {
  auto count = [this](ComponentList which) {
    const Listed& list = lists_[static_cast<std::size_t>(which)];
    return list.items.size() - list.holes;
  };
  switch (phase) {
    case FramePhase::FixedUpdate:
      return count(ComponentList::FixedUpdate);
    case FramePhase::Update:
      return count(ComponentList::Update);
    case FramePhase::LateUpdate:
      return count(ComponentList::LateUpdate);
    default:
      return 0;
  }
}

Scene& Engine::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name)));
  if (!active_) active_ = scenes_.back().get();
  return *scenes_.back();
}

Scene* Engine::FindScene(std::string_view name) const {
  for (auto& s : scenes_)
    if (s.get() != persistent_ && s->Name() == name && !s->unloading_) return s.get();
  return nullptr;
}

std::vector<Scene*> Engine::Scenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (s.get() != persistent_ && !s->unloading_) out.push_back(s.get());
  return out;
}

Scene& Engine::ActiveScene() const {
  if (active_) return *active_;
  auto* self = const_cast<Engine*>(this);
  // With active_ null, CreateScene also makes the new scene active, so the next call returns the
  // same one.
  return self->CreateScene("Scene");
}

void Engine::SetActiveScene(Scene& scene) { active_ = &scene; }

void Engine::UnloadScene(Scene& scene) {
  if (&scene == persistent_ || scene.unloading_) return;
  // Set first so that FindScene, Scenes and the search below pass over the scene, though it stays
  // in scenes_ until FlushDestroys erases it.
  scene.unloading_ = true;
  for (auto* root : scene.RootObjects()) Destroy(*root);
  unloadQueue_.push_back(&scene);
  if (active_ == &scene) {
    active_ = nullptr;
    for (auto& s : scenes_)
      if (s.get() != persistent_ && !s->unloading_) {
        active_ = s.get();
        break;
      }
  }
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  Transform& root = object.GetTransform().Root();
  root.SetParent(nullptr);
  if (&root.GetGameObject().GetScene() == persistent_) return;
  Scene::MoveHierarchy(root.GetGameObject(), *persistent_);
}

void Engine::Destroy(Object& object) {
  if (object.IsDestroyPending()) return;
  object.MarkDestroyPending();
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    // Mark the whole subtree so that lookups skip it from now on.
    std::vector<Transform*> stack{&go->GetTransform()};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->GetGameObject().MarkDestroyPending();
      for (std::size_t i = 0; i < t->ChildCount(); ++i) stack.push_back(&t->GetChild(i));
    }
  } else if (dynamic_cast<Transform*>(&object)) {
    Log::Error("A transform cannot be destroyed on its own; destroy its game object");
    return;
  }
  // Only the object asked for is queued; DestroyNow takes its descendants. The queue holds a Ref
  // because the object may go with a destroyed parent before its turn comes.
  destroyQueue_.emplace_back(&object);
}

void Engine::Destroy(Object& object, float delaySeconds) {
  // Caught first because ordered comparisons with NaN are false: it would pass the check below and
  // become a due time that cannot be sorted.
  if (std::isnan(delaySeconds)) {
    Log::Error("Destroy of '{}' with a delay that is not a number; it is destroyed at the end of this frame",
               object.Name());
    delaySeconds = 0.f;
  }
  if (delaySeconds <= 0.f) return Destroy(object);
  if (object.IsDestroyPending()) return;
  if (dynamic_cast<Transform*>(&object)) {
    Log::Error("A transform cannot be destroyed on its own; destroy its game object");
    return;
  }
  // Due on the game clock, so the delay does not run down while timeScale is 0. A delay of 0.5
  // asked for at 2.0 falls due at 2.5.
  delayedDestroys_.emplace(Time::GameTime() + static_cast<double>(delaySeconds), Ref<Object>(&object));
}

void Engine::QueueDueDestroys() {
  // Game time is a sum of float steps: a delay that is a whole number of frames may land a hair
  // short of its due time.
  constexpr double kSlack = 1e-6;
  const double now = Time::GameTime() + kSlack;
  while (!delayedDestroys_.empty() && delayedDestroys_.begin()->first <= now) {
    const Ref<Object> ref = delayedDestroys_.begin()->second;
    delayedDestroys_.erase(delayedDestroys_.begin());
    if (Object* o = ref.Get()) Destroy(*o);  // gone already: nothing to do
  }
}

void Engine::FlushDestroys() {
  while (!destroyQueue_.empty()) {
    // Moved into a local since OnDisable and OnDestroy may ask for more destroys; the loop goes
    // round until none are left, so those go in the same flush.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : queue) {
      Object* o = ref.Get();
      if (!o) continue;  // already gone with its parent
      if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyNow(*go);
      else
        DestroyNow(static_cast<Component&>(*o));
    }
  }
  // Scenes are freed only after the queue has run dry, so that their objects have had their
  // notices first.
  if (!unloadQueue_.empty()) {
    auto unloads = std::move(unloadQueue_);
    unloadQueue_.clear();
    for (Scene* s : unloads) std::erase_if(scenes_, [s](auto& p) { return p.get() == s; });
  }
  CompactLists();
}

void Engine::DestroyNow(Component& c) {
  if (c.destroyed_) return;
  if (c.enableNotified_) {
    // Cleared before the call, so a hook that disables its own component does not set off a second
    // OnDisable.
    c.enableNotified_ = false;
    Guarded(c, [&] { c.OnDisable(); });
  }
  if (c.awoken_) Guarded(c, [&] { c.OnDestroy(); });
  c.destroyed_ = true;
  auto& comps = c.gameObject_->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; });
  if (it != comps.end()) comps.erase(it);  // deletes it
}

void Engine::DestroyNow(GameObject& go) {
  Ref<GameObject> self(&go);
  // Children first; each child leaves its parent's list as it goes.
  while (self && go.GetTransform().ChildCount() > 0)
    DestroyNow(go.GetTransform().GetChild(go.GetTransform().ChildCount() - 1).GetGameObject());
  // OnDisable goes to the whole object before the first OnDestroy, so each OnDestroy finds the
  // sibling components disabled but not yet deleted.
  for (auto& c : go.components_) {
    if (c->destroyed_) continue;
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      Guarded(*c, [&] { c->OnDisable(); });
    }
  }
  for (auto& c : go.components_) {
    if (c->destroyed_) continue;
    if (c->awoken_) Guarded(*c, [&] { c->OnDestroy(); });
    c->destroyed_ = true;
  }
  // Leaving the parent's list is what lowers its ChildCount and lets the loop above end when the
  // parent is being destroyed.
  go.GetTransform().SetParent(nullptr, false);
  auto owned = go.GetScene().Release(go);  // deleted here
}

HookId Engine::AddFrameHook(FramePhase phase, std::function<void()> hook, int order) {
  const HookId id = nextHook_++;
  Hook h{id, phase, order, std::make_shared<std::function<void()>>(std::move(hook))};
  // Hooks stay sorted by phase, then order; upper_bound puts a newcomer behind its equals, so ties
  // run as added. With orders 0 and 5 present, another 0 lands between them.
  auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](const Hook& a, const Hook& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
  hooks_.insert(pos, std::move(h));
  return id;
}

bool Engine::RemoveFrameHook(HookId id) {
  auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
  if (it == hooks_.end()) return false;
  hooks_.erase(it);
  return true;
}

void Engine::RunHooks(FramePhase phase) {
  // A hook may add or remove hooks; run the ones that stood when the phase began and are still
  // there. The run holds each callable, so a hook that removes itself finishes safely.
  HookRun nested;
  // The outermost run reuses the member's storage; a hook that sets off another run gets a local
  // one, so clearing it leaves the outer list intact.
  HookRun& run = hookDepth_ == 0 ? hookRun_ : nested;
  ++hookDepth_;
  run.clear();
  for (auto& h : hooks_)
    if (h.phase == phase) run.emplace_back(h.id, h.fn);
  for (const auto& [id, fn] : run) {
    const HookId wanted = id;
    // Looked up just before each call, so a hook removed by an earlier one in this run is not
    // called.
    if (std::none_of(hooks_.begin(), hooks_.end(), [wanted](const Hook& h) { return h.id == wanted; })) continue;
    try {
      (*fn)();
    } catch (const std::exception& e) {
      Log::Error("Exception in frame hook: {}", e.what());
    }
  }
  run.clear();
  --hookDepth_;
}

void Engine::SetApplicationFocus(bool hasFocus) {
  Application::S().focus = hasFocus;
  ForEachLive(ComponentList::Application, [&](Component& c) { c.OnApplicationFocus(hasFocus); });
  Application::FocusChanged().Invoke(hasFocus);
}

void Engine::SetApplicationPause(bool paused) {
  Application::S().paused = paused;
  ForEachLive(ComponentList::Application, [&](Component& c) { c.OnApplicationPause(paused); });
  Application::PauseChanged().Invoke(paused);
}

void Engine::NotifyQuit() {
  ForEachLive(ComponentList::Application, [](Component& c) { c.OnApplicationQuit(); });
  Application::Quitting().Invoke();
  // Last, so quit hooks and listeners still see IsPlaying as true.
  Application::S().playing = false;
}

void Destroy(Object& object) { Engine::Current().Destroy(object); }
void Destroy(Object& object, float delaySeconds) { Engine::Current().Destroy(object, delaySeconds); }

}  // namespace platform
