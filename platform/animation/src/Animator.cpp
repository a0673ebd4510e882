// SPDX-License-Identifier: MIT
#include "platform/Animator.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <exception>
#include <map>
#include <set>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace platform {
namespace {

// ---- Registries --------------------------------------------------------------------------

std::map<std::string, StateMachineBehaviours::Factory, std::less<>>& BehaviourFactories() {
  // Built on first use, so a registration made during another file's static initialisation finds a
  // live map. The transparent comparison lets find take a string_view without building a
  // std::string.
  static std::map<std::string, StateMachineBehaviours::Factory, std::less<>> factories;
  return factories;
}

// Shared, so that a call stays alive (and costs no copy) while a method registers more.
using EventCall = std::shared_ptr<const std::function<bool(Component&, const AnimationEvent&)>>;

std::map<std::string, std::vector<EventCall>, std::less<>>& EventCalls() {
  static std::map<std::string, std::vector<EventCall>, std::less<>> calls;
  return calls;
}

// ---- Playback ----------------------------------------------------------------------------

// The transform channels a clip writes: position, Euler angles, scale; x, y, z each.
constexpr int kChannels = 9;
// Bit n stands for channel n, which is the value of AnimatedProperty: position is 0 to 2, Euler
// angles 3 to 5, scale 6 to 8. Reordering that enum would break these masks, Bind and WritePose.
constexpr std::uint16_t kPositionBits = 0b000000111;
constexpr std::uint16_t kEulerBits = 0b000111000;
constexpr std::uint16_t kScaleBits = 0b111000000;
// Caps what a long frame can queue for a looping clip. With a pass of 0.5 s and a step from 0 to
// 10 s, passes 5 to 20 are looked at and passes 0 to 4 lose their events.
constexpr int kMaxEventPassesPerFrame = 16;

// One slot for each controller parameter, at the same index. The parameter's type decides which
// field is read; Bool and Trigger share b.
struct ParameterValue {
  float f = 0.f;
  int i = 0;
  bool b = false;
};

/// One state's pose of one transform: the channels its clip gives (mask) and their values.
struct Sample {
  // Meaningful only where the mask has the channel's bit: WritePose clears the masks each frame
  // and leaves old values here.
  std::array<float, kChannels> v{};
  std::uint16_t mask = 0;
};

// A curve resolved to where it writes. The target is an index, since the target list grows while
// Bind runs, and the curve points into a clip that controller_ keeps alive, so bindings must go
// when the controller does.
struct CurveBinding {
  std::uint32_t target = 0;
  std::uint8_t channel = 0;
  const AnimationCurve* curve = nullptr;
};

struct Target {
  Ref<Transform> transform;
  std::array<float, kChannels> rest{};  // the values when the animator first played
};

struct Playing {
  int state = 0;
  double time = 0.0;  // seconds into the state, speed applied
  bool fresh = true;  // not advanced yet: its first advance includes its start time
};

struct StateRuntime {
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
  std::vector<CurveBinding> curves;
};

// Play position of one layer. The source counts only while inTransition or finishing is set; at
// other times it holds whatever was left there last.
struct LayerRuntime {
  std::vector<StateRuntime> states;
  Playing current;  // the destination while a cross-fade runs
  Playing source;
  bool inTransition = false;
  // Seconds of the cross-fade so far, scaled by the animator's speed but not by either state's.
  double elapsed = 0.0;
  double duration = 0.0;
  bool pendingEnter = true;      // the default state has not been entered yet
  bool finishing = false;        // a cross-fade ended this frame: its source's pose still counts, at weight 0
  std::vector<Sample> from, to;  // per target
};

enum class CallKind : std::uint8_t { Event, Update, Exit, Enter };

// A callback queued during a step or a Play and run by Dispatch. The info is a snapshot from the
// moment of queueing, so a behaviour sees the time its state had then, even if an earlier callback
// has changed things since. The event is null for all kinds but Event.
struct Call {
  CallKind kind;
  int layer;
  int state;
  AnimatorStateInfo info;
  const AnimationEvent* event;
};

bool InWindow(double mark, double from, double to, bool closedStart) {
  return (closedStart ? mark >= from : mark > from) && mark <= to;
}

// Whether normalised time, going from `from` to `to` this frame, reached the exit time.
bool ExitTimeReached(double from, double to, bool fresh, double exitTime, bool loop) {
  // Without a loop there is no window: once past the exit time the state stays eligible, and the
  // transition can wait there for its conditions.
  if (!loop) return to >= exitTime;
  if (exitTime >= 1.0) return InWindow(exitTime, from, to, fresh);
  // The exit time comes round each pass: exitTime + k for k = 0, 1, ...
  double k = fresh ? std::ceil(from - exitTime) : std::floor(from - exitTime) + 1.0;
  // With exit time 0.25, a step from 0.9 to 1.3 gives floor(0.65) + 1 = 1, and 1.25 is within the
  // step. A step from 0.3 to 0.9 also looks for 1.25 and fails.
  k = std::max(k, 0.0);
  return exitTime + k <= to;
}

std::string_view KindName(AnimatorControllerParameterType type) {
  switch (type) {
    case AnimatorControllerParameterType::Float:
      return "Float";
    case AnimatorControllerParameterType::Int:
      return "Int";
    case AnimatorControllerParameterType::Bool:
      return "Bool";
    case AnimatorControllerParameterType::Trigger:
      return "Trigger";
  }
  return "?";
}

std::string_view CallName(CallKind kind) {
  switch (kind) {
    case CallKind::Enter:
      return "OnStateEnter";
    case CallKind::Update:
      return "OnStateUpdate";
    case CallKind::Exit:
      return "OnStateExit";
    case CallKind::Event:
      return "the clip event";
  }
  return "?";
}

}  // namespace

// ---- Public registries -------------------------------------------------------------------

bool AnimatorStateInfo::IsName(std::string_view name) const { return Animator::StringToHash(name) == shortNameHash; }

void StateMachineBehaviours::Register(std::string tag, Factory factory) {
  BehaviourFactories()[std::move(tag)] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviours::Create(std::string_view tag) {
  auto& factories = BehaviourFactories();
  // find rather than operator[], which would add an empty factory for an unknown tag. An empty
  // factory gives null too, as calling it would throw.
  const auto it = factories.find(tag);
  if (it == factories.end() || !it->second) return nullptr;
  return it->second();
}

bool StateMachineBehaviours::IsRegistered(std::string_view tag) {
  auto& factories = BehaviourFactories();
  const auto it = factories.find(tag);
  return it != factories.end() && it->second;
}

void AnimationEvents::Add(std::string functionName, std::function<bool(Component&)> call) {
  AddWithEvent(std::move(functionName),
               [call = std::move(call)](Component& c, const AnimationEvent&) { return call(c); });
}

void AnimationEvents::AddWithEvent(std::string functionName,
                                   std::function<bool(Component&, const AnimationEvent&)> call) {
  // Appends, unlike the behaviour registry: two registrations under one name both run, in the
  // order made.
  EventCalls()[std::move(functionName)].push_back(
      std::make_shared<const std::function<bool(Component&, const AnimationEvent&)>>(std::move(call)));
}

bool AnimationEvents::Invoke(Component& component, const AnimationEvent& event) {
  auto& calls = EventCalls();
  const auto it = calls.find(event.functionName);
  if (it == calls.end()) return false;
  bool answered = false;
  // By index: a method may register more.
  for (std::size_t i = 0; i < it->second.size(); ++i) {
    const EventCall call = it->second[i];
    // The call stands before the ||, so an earlier answer does not skip the later methods.
    answered = (*call)(component, event) || answered;
  }
  return answered;
}

// ---- The frame driver --------------------------------------------------------------------

/// Advances every enabled animator once a frame, from a frame hook that is there while any
/// animator is enabled. Animators that go leave a hole in the list, closed after the walk.
class AnimatorDriver {
 public:
  static void Add(Animator& animator) {
    if (!Engine::Exists() || animator.driverSlot_ != kNotListed) return;
    State& s = S();
    if (s.live == 0 && s.hook == 0) {
      s.list.clear();
      s.holes = 0;
      // After the Update hooks of the frame, before the main-thread queue.
      s.hook = Engine::Current().AddFrameHook(FramePhase::Update, &Tick, INT_MAX);
    }
    // The slot is the animator's index in the list, which lets Remove find it without a search;
    // Compact must keep the two in step.
    animator.driverSlot_ = s.list.size();
    s.list.push_back(&animator);
    ++s.live;
  }

  static void Remove(Animator& animator) {
    if (animator.driverSlot_ == kNotListed) return;
    State& s = S();
    // The entry is nulled, not erased: Tick may be walking the list by index, and erasing would
    // shift another animator past it unadvanced.
    s.list[animator.driverSlot_] = nullptr;
    animator.driverSlot_ = kNotListed;
    ++s.holes;
    if (--s.live == 0 && s.hook != 0) {
      if (Engine::Exists()) Engine::Current().RemoveFrameHook(s.hook);
      s.hook = 0;
    }
    Compact();
  }

 private:
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  struct State {
    std::vector<Animator*> list;
    std::size_t live = 0;
    std::size_t holes = 0;
    int walking = 0;
    HookId hook = 0;
  };
  static State& S() {
    static State state;
    return state;
  }

  static void Tick() {
    State& s = S();
    const float game = Time::DeltaTime();
    const float real = Time::UnscaledDeltaTime();
    const std::size_t n = s.list.size();  // animators enabled during the walk start next frame
    ++s.walking;
    for (std::size_t i = 0; i < n; ++i) {
      Animator* a = s.list[i];
      if (!a) continue;
      try {
        a->Advance(a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? real : game);
      } catch (const std::exception& e) {
        Log::Error("Animator on '{}': {}", a->OwnerName(), e.what());
      }
    }
    --s.walking;
    Compact();
  }

  static void Compact() {
    State& s = S();
    // Called by Remove and at the end of Tick; holes made during a walk wait for the latter, so
    // Compact does not shift slots under it.
    if (s.walking > 0 || s.holes == 0) return;
    std::size_t kept = 0;
    for (Animator* a : s.list) {
      if (!a) continue;
      // kept never passes the entry being read, so moving entries down in place overwrites only
      // ones already visited. With a hole at slot 1, the animator at slot 2 moves to slot 1.
      a->driverSlot_ = kept;
      s.list[kept++] = a;
    }
    s.list.resize(kept);
    s.holes = 0;
  }
};

// ---- The animator ------------------------------------------------------------------------

struct Animator::Runtime {
  std::vector<ParameterValue> parameters;
  std::vector<LayerRuntime> layers;
  std::vector<Target> targets;
  bool bound = false;
  std::vector<Call> calls;
  // True while Dispatch runs callbacks. Play and SetController then only note their request and
  // Advance refuses, because Dispatch holds references into the layers and the controller.
  bool dispatching = false;
  struct PendingPlay {
    std::size_t layer;
    int state;
    float normalizedTime;
  };
  std::vector<PendingPlay> pendingPlays;
  // Separate from the pointer, since null is a valid request too: it leaves the animator without a
  // controller.
  bool hasPendingController = false;
  std::shared_ptr<const AnimatorController> pendingController;
  // What was logged already, so that each is logged once per animator (the lookups of a name
  // logged before allocate nothing).
  enum Logged { kParameter, kPath, kEvent, kPlay, kOther, kLoggedKinds };
  // ApplyController leaves these sets alone, so a name logged under one controller stays silent
  // under the next.
  std::array<std::set<std::string, std::less<>>, kLoggedKinds> logged;
  std::set<int> loggedIds;

  bool FirstTime(Logged kind, std::string_view name) {
    auto& names = logged[kind];
    if (names.find(name) != names.end()) return false;
    names.emplace(name);
    return true;
  }

  /// The value of the parameter `id` when the controller has it and it is of kind `type` (or,
  /// for reading a Bool, a Trigger); null otherwise.
  ParameterValue* Value(const AnimatorController* controller, int id, AnimatorControllerParameterType type,
                        bool triggerAsBool = false) {
    if (!controller) return nullptr;
    const int index = controller->FindParameter(id);
    if (index < 0) return nullptr;
    const auto actual = controller->parameters[static_cast<std::size_t>(index)].type;
    const bool fits = actual == type || (triggerAsBool && type == AnimatorControllerParameterType::Bool &&
                                         actual == AnimatorControllerParameterType::Trigger);
    return fits ? &parameters[static_cast<std::size_t>(index)] : nullptr;
  }

  /// Sets the parameter `id` (named `name`, "" when given by hash) by `assign`, or logs once why not.
  template <class F>
  void Set(const AnimatorController* controller, const std::string& owner, std::string_view name, int id,
           AnimatorControllerParameterType type, F&& assign) {
    if (ParameterValue* v = Value(controller, id, type)) return assign(*v);
    // Names and bare hashes are remembered apart. A first failure under a name silences later ones
    // for it, even if they fail for another reason.
    if (name.empty() ? !loggedIds.insert(id).second : !FirstTime(kParameter, name)) return;
    const std::string what = name.empty() ? fmt::format("with hash {}", id) : fmt::format("'{}'", name);
    const int index = controller ? controller->FindParameter(id) : -1;
    if (!controller)
      Log::Warning("Animator on '{}' has no controller; its {} parameter {} is not set", owner, KindName(type), what);
    else if (index < 0)
      Log::Warning("Animator on '{}': the controller has no {} parameter {}", owner, KindName(type), what);
    else
      Log::Warning("Animator on '{}': the parameter {} is of type {}, not {}; it is not set", owner, what,
                   KindName(controller->parameters[static_cast<std::size_t>(index)].type), KindName(type));
  }
};

Animator::Animator() : runtime_(std::make_unique<Runtime>()) {}

// The driver's list holds a plain pointer, so the animator must leave it before its memory goes.
Animator::~Animator() { AnimatorDriver::Remove(*this); }

int Animator::StringToHash(std::string_view name) {
  // 32-bit FNV-1a: the same for the same text in every run and on every machine.
  std::uint32_t hash = 2166136261u;
  for (const char ch : name) {
    hash ^= static_cast<unsigned char>(ch);
    hash *= 16777619u;
  }
  // Hashes from 2147483648 up come out negative: "a" gives 3826002220, returned as -468965076. So
  // no id is invalid by its sign, and -1 means not found only for an index.
  return static_cast<int>(hash);
}

void Animator::OnEnable() { AnimatorDriver::Add(*this); }

void Animator::OnDisable() { AnimatorDriver::Remove(*this); }

const std::string& Animator::OwnerName() const { return GetGameObject().Name(); }

void Animator::SetSpeed(float speed) {
  // Zero is allowed and freezes time: states and cross-fades stand still, while updates are still
  // called and transitions on conditions can still be taken.
  if (!std::isfinite(speed) || speed < 0.f) {
    Log::Error("Animator on '{}': speed {} is refused (it must be finite and not negative); {} is kept", OwnerName(),
               speed, speed_);
    return;
  }
  speed_ = speed;
}

void Animator::SetControllerPath(std::string_view assetPath) {
  std::shared_ptr<const AnimatorController> controller;
  if (!assetPath.empty()) {
    controller = AnimatorController::Load(assetPath);
    if (!controller)
      Log::Error("Animator on '{}': the controller '{}' is refused; the animator does nothing", OwnerName(), assetPath);
  }
  SetController(std::move(controller));
  // Set after SetController, which writes the path of the controller it got and would lose that of
  // a refused one.
  controllerPath_ = std::string(assetPath);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // The path changes at once even inside a callback, while Controller() returns the old controller
  // until the dispatch is done.
  controllerPath_ = controller ? controller->assetPath : std::string();
  Runtime& rt = *runtime_;
  if (rt.dispatching) {
    rt.pendingController = std::move(controller);
    rt.hasPendingController = true;
    return;
  }
  ApplyController(std::move(controller));
}

// Drops all play state and builds it anew. States of the old controller hear no OnStateExit; the
// new default state is entered by the first Advance, or replaced by a Play before it, as
// pendingEnter starts true.
void Animator::ApplyController(std::shared_ptr<const AnimatorController> controller) {
  Runtime& rt = *runtime_;
  // The behaviours go with the runtime's layers; none of them is running now.
  rt.layers.clear();
  rt.parameters.clear();
  rt.targets.clear();
  rt.calls.clear();
  rt.pendingPlays.clear();
  rt.bound = false;
  // Swapped after the clears, because bindings and queued calls point into the clips of the old
  // controller.
  controller_ = std::move(controller);
  if (!controller_) return;

  rt.parameters.reserve(controller_->parameters.size());
  for (const auto& p : controller_->parameters) rt.parameters.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  rt.layers.resize(controller_->layers.size());
  for (std::size_t li = 0; li < controller_->layers.size(); ++li) {
    const AnimatorControllerLayer& layer = controller_->layers[li];
    LayerRuntime& lr = rt.layers[li];
    lr.states.resize(layer.states.size());
    for (std::size_t si = 0; si < layer.states.size(); ++si)
      for (const std::string& tag : layer.states[si].behaviours) {
        std::unique_ptr<StateMachineBehaviour> behaviour;
        try {
          behaviour = StateMachineBehaviours::Create(tag);
        } catch (const std::exception& e) {
          Log::Error("Animator on '{}': the behaviour \"{}\" could not be made: {}", OwnerName(), tag, e.what());
        }
        if (behaviour) lr.states[si].behaviours.push_back(std::move(behaviour));
      }
    lr.current = Playing{layer.defaultState, 0.0, true};
  }
}

// The pointers are borrowed from the layers and die with the next ApplyController.
std::vector<StateMachineBehaviour*> Animator::AllBehaviours() const {
  std::vector<StateMachineBehaviour*> out;
  for (const LayerRuntime& layer : runtime_->layers)
    for (const StateRuntime& state : layer.states)
      for (const auto& b : state.behaviours) out.push_back(b.get());
  return out;
}

// ---- Parameters --------------------------------------------------------------------------

using ParamType = AnimatorControllerParameterType;

// The name is hashed for the lookup and passed along only for the log line. A Trigger does not
// pass as a Bool here, though GetBool reads one.
void Animator::SetBool(std::string_view name, bool value) {
  runtime_->Set(controller_.get(), OwnerName(), name, StringToHash(name), ParamType::Bool,
                [&](ParameterValue& v) { v.b = value; });
}
void Animator::SetBool(int id, bool value) {
  runtime_->Set(controller_.get(), OwnerName(), {}, id, ParamType::Bool, [&](ParameterValue& v) { v.b = value; });
}
bool Animator::GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
bool Animator::GetBool(int id) const {
  const ParameterValue* v = runtime_->Value(controller_.get(), id, ParamType::Bool, true);
  return v && v->b;
}

void Animator::SetInteger(std::string_view name, int value) {
  runtime_->Set(controller_.get(), OwnerName(), name, StringToHash(name), ParamType::Int,
                [&](ParameterValue& v) { v.i = value; });
}
void Animator::SetInteger(int id, int value) {
  runtime_->Set(controller_.get(), OwnerName(), {}, id, ParamType::Int, [&](ParameterValue& v) { v.i = value; });
}
int Animator::GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
int Animator::GetInteger(int id) const {
  const ParameterValue* v = runtime_->Value(controller_.get(), id, ParamType::Int);
  return v ? v->i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  runtime_->Set(controller_.get(), OwnerName(), name, StringToHash(name), ParamType::Float,
                [&](ParameterValue& v) { v.f = value; });
}
void Animator::SetFloat(int id, float value) {
  runtime_->Set(controller_.get(), OwnerName(), {}, id, ParamType::Float, [&](ParameterValue& v) { v.f = value; });
}
float Animator::GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
float Animator::GetFloat(int id) const {
  const ParameterValue* v = runtime_->Value(controller_.get(), id, ParamType::Float);
  return v ? v->f : 0.f;
}

void Animator::SetTrigger(std::string_view name) {
  // A trigger is a flag, not a count: set twice before a transition consumes it, it still allows
  // only one.
  runtime_->Set(controller_.get(), OwnerName(), name, StringToHash(name), ParamType::Trigger,
                [](ParameterValue& v) { v.b = true; });
}
void Animator::SetTrigger(int id) {
  runtime_->Set(controller_.get(), OwnerName(), {}, id, ParamType::Trigger, [](ParameterValue& v) { v.b = true; });
}
void Animator::ResetTrigger(std::string_view name) {
  runtime_->Set(controller_.get(), OwnerName(), name, StringToHash(name), ParamType::Trigger,
                [](ParameterValue& v) { v.b = false; });
}
void Animator::ResetTrigger(int id) {
  runtime_->Set(controller_.get(), OwnerName(), {}, id, ParamType::Trigger, [](ParameterValue& v) { v.b = false; });
}

// ---- State queries and Play --------------------------------------------------------------

namespace {

AnimatorStateInfo InfoOf(const AnimatorState& state, const Playing& playing) {
  AnimatorStateInfo info;
  info.shortNameHash = state.nameHash;
  info.length = state.PassLength();
  // PassLength never gives 0, so the division holds for still poses and states without a clip. The
  // time already carries the speed: 3 s into a pass of 2 s is 1.5.
  info.normalizedTime = static_cast<float>(playing.time / info.length);
  info.speed = state.speed;
  info.loop = state.loop;
  return info;
}

}  // namespace

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
  if (!controller_ || layerIndex < 0 || static_cast<std::size_t>(layerIndex) >= runtime_->layers.size()) return {};
  const auto layer = static_cast<std::size_t>(layerIndex);
  const Playing& current = runtime_->layers[layer].current;
  return InfoOf(controller_->layers[layer].states[static_cast<std::size_t>(current.state)], current);
}

bool Animator::IsInTransition(int layerIndex) const {
  if (!controller_ || layerIndex < 0 || static_cast<std::size_t>(layerIndex) >= runtime_->layers.size()) return false;
  return runtime_->layers[static_cast<std::size_t>(layerIndex)].inTransition;
}

// Does not ask whether the animator is enabled: outside a dispatch the state changes and its
// callbacks run at once, while the pose waits for the next Advance that goes through.
void Animator::Play(std::string_view stateName, int layerIndex, float normalizedTime) {
  Runtime& rt = *runtime_;
  if (!controller_) {
    if (rt.FirstTime(Runtime::kPlay, stateName))
      Log::Warning("Animator on '{}' has no controller; it cannot play '{}'", OwnerName(), stateName);
    return;
  }
  if (layerIndex < 0 || static_cast<std::size_t>(layerIndex) >= rt.layers.size()) {
    Log::Error("Animator on '{}': there is no layer {} to play '{}' on", OwnerName(), layerIndex, stateName);
    return;
  }
  const auto layer = static_cast<std::size_t>(layerIndex);
  const int state = controller_->layers[layer].FindState(StringToHash(stateName));
  if (state < 0) {
    if (rt.FirstTime(Runtime::kPlay, stateName))
      Log::Error("Animator on '{}': the controller has no state '{}' in layer {}", OwnerName(), stateName, layerIndex);
    return;
  }
  if (!std::isfinite(normalizedTime) || normalizedTime < 0.f) {
    Log::Error("Animator on '{}': normalised time {} to play '{}' from is refused; 0 is used", OwnerName(),
               normalizedTime, stateName);
    normalizedTime = 0.f;
  }
  if (rt.dispatching) {
    rt.pendingPlays.push_back({layer, state, normalizedTime});
    return;
  }
  ApplyPlay(layer, state, normalizedTime);
  Dispatch();
}

void Animator::ApplyPlay(std::size_t layer, int state, float normalizedTime) {
  Runtime& rt = *runtime_;
  LayerRuntime& lr = rt.layers[layer];
  const auto& states = controller_->layers[layer].states;
  const int li = static_cast<int>(layer);
  // A default state that was never entered hears no exit either: a Play before the first frame
  // replaces it, and only the new state's OnStateEnter is queued.
  if (!lr.pendingEnter) {
    if (lr.inTransition)
      rt.calls.push_back({CallKind::Exit, li, lr.source.state,
                          InfoOf(states[static_cast<std::size_t>(lr.source.state)], lr.source), nullptr});
    // In a cross-fade both states have been entered and both must leave, the source first.
    rt.calls.push_back({CallKind::Exit, li, lr.current.state,
                        InfoOf(states[static_cast<std::size_t>(lr.current.state)], lr.current), nullptr});
  }
  lr.pendingEnter = false;
  lr.inTransition = false;
  // Cleared so that the next pose takes nothing from the state left: a property only it animated
  // is not brought back to its rest value.
  lr.finishing = false;
  const AnimatorState& s = states[static_cast<std::size_t>(state)];
  // Starting at 0.5 in a clip of 2 s sets the time to 1. The playhead is fresh, so an event at
  // exactly 1 s is still due in the next step.
  lr.current = Playing{state, static_cast<double>(normalizedTime) * s.PassLength(), true};
  rt.calls.push_back({CallKind::Enter, li, state, InfoOf(s, lr.current), nullptr});
}

// ---- Advancing ---------------------------------------------------------------------------

void Animator::Advance(float deltaTime) {
  if (!controller_ || !IsActiveAndEnabled()) return;
  Runtime& rt = *runtime_;
  if (rt.dispatching) {
    if (rt.FirstTime(Runtime::kOther, "Advance"))
      Log::Error("Animator on '{}': Advance inside the animator's own callbacks is ignored", OwnerName());
    return;
  }
  // A negative or non-finite step counts as 0, and a step of 0 still enters the default state,
  // checks transitions and writes the pose.
  if (!std::isfinite(deltaTime) || deltaTime < 0.f) deltaTime = 0.f;
  // Waits for the first Advance, so the rest values are those the transforms have when play
  // begins, not when the controller was set.
  if (!rt.bound) Bind();
  const double dt = static_cast<double>(deltaTime) * speed_;
  // All layers step before the pose is written and callbacks come last, so behaviours see the new
  // pose, and a parameter they set is first tested in the next Advance.
  for (std::size_t layer = 0; layer < rt.layers.size(); ++layer) StepLayer(layer, dt);
  WritePose();
  Dispatch();
}

void Animator::StepLayer(std::size_t layer, double dt) {
  Runtime& rt = *runtime_;
  LayerRuntime& lr = rt.layers[layer];
  const AnimatorControllerLayer& desc = controller_->layers[layer];
  const int li = static_cast<int>(layer);
  auto stateOf = [&](const Playing& p) -> const AnimatorState& {
    return desc.states[static_cast<std::size_t>(p.state)];
  };

  if (lr.pendingEnter) {
    lr.pendingEnter = false;
    rt.calls.push_back({CallKind::Enter, li, lr.current.state, InfoOf(stateOf(lr.current), lr.current), nullptr});
  }

  // Time passes for the playing states, and their clip events fall due.
  auto advance = [&](Playing& p) {
    const AnimatorState& s = stateOf(p);
    const double from = p.time;
    const bool fresh = p.fresh;
    p.time += dt * s.speed;
    p.fresh = false;
    if (s.clip && !s.clip->events.empty()) {
      const double length = s.PassLength();
      const auto& events = s.clip->events;
      if (!s.loop) {
        for (const AnimationEvent& e : events)
          if (InWindow(e.time, from, p.time, fresh)) rt.calls.push_back({CallKind::Event, li, p.state, {}, &e});
      } else {
        // Each pass puts its events at pass * length + time on the running clock. With a length of
        // 0.5, an event at 0.1 and a step from 0.4 to 1.2, passes 0 to 2 give 0.1, 0.6 and 1.1,
        // and the last two are due.
        const double last = std::floor(p.time / length);
        const double first = std::max(std::floor(from / length), last - (kMaxEventPassesPerFrame - 1));
        for (double pass = first; pass <= last; pass += 1.0)
          for (const AnimationEvent& e : events)
            if (InWindow(pass * length + e.time, from, p.time, fresh))
              rt.calls.push_back({CallKind::Event, li, p.state, {}, &e});
      }
    }
    return std::pair{from, fresh};
  };
  if (lr.inTransition) {
    advance(lr.source);
    lr.elapsed += dt;
  }
  const auto [from, fresh] = advance(lr.current);

  // Updates are queued after both playheads have moved, so clip events of either state come before
  // them.
  if (lr.inTransition)
    rt.calls.push_back({CallKind::Update, li, lr.source.state, InfoOf(stateOf(lr.source), lr.source), nullptr});
  rt.calls.push_back({CallKind::Update, li, lr.current.state, InfoOf(stateOf(lr.current), lr.current), nullptr});

  // Ending the fade does not end the step: a transition out of the destination may be taken in the
  // same frame.
  if (lr.inTransition && lr.elapsed >= lr.duration) {
    lr.inTransition = false;
    lr.finishing = true;
    rt.calls.push_back({CallKind::Exit, li, lr.source.state, InfoOf(stateOf(lr.source), lr.source), nullptr});
  }
  // A running cross-fade is never interrupted by a transition. Triggers set meanwhile stay set and
  // are tested once it ends.
  if (lr.inTransition) return;

  // The first transition whose exit time and conditions hold.
  const AnimatorState& current = stateOf(lr.current);
  const double length = current.PassLength();
  const double fromN = from / length;
  const double toN = lr.current.time / length;
  for (const AnimatorStateTransition& t : desc.transitions) {
    if (t.source != AnimatorStateTransition::kAnyState && t.source != lr.current.state) continue;
    // While a condition stays true, a transition from any state would otherwise restart its own
    // destination frame after frame.
    if (t.source == AnimatorStateTransition::kAnyState && t.destination == lr.current.state && !t.canTransitionToSelf)
      continue;
    if (t.hasExitTime && !ExitTimeReached(fromN, toN, fresh, t.exitTime, current.loop)) continue;
    // all_of holds for an empty list, so a transition with only an exit time passes here.
    const bool hold = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) {
      const ParameterValue& v = rt.parameters[static_cast<std::size_t>(c.parameter)];
      const bool isInt =
          controller_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorControllerParameterType::Int;
      const float value = isInt ? static_cast<float>(v.i) : v.f;
      switch (c.mode) {
        case AnimatorConditionMode::If:
          return v.b;
        case AnimatorConditionMode::IfNot:
          return !v.b;
        case AnimatorConditionMode::Greater:
          return value > c.threshold;
        case AnimatorConditionMode::Less:
          return value < c.threshold;
        case AnimatorConditionMode::Equals:
          return value == c.threshold;
        case AnimatorConditionMode::NotEqual:
          return value != c.threshold;
      }
      return false;
    });
    if (!hold) continue;

    // Cleared only once the whole transition holds; a trigger that met its condition while another
    // failed is kept for a later frame. Parameters belong to all layers, so layers stepped after
    // this one find it already consumed.
    for (const AnimatorCondition& c : t.conditions)
      if (controller_->parameters[static_cast<std::size_t>(c.parameter)].type ==
          AnimatorControllerParameterType::Trigger)
        rt.parameters[static_cast<std::size_t>(c.parameter)].b = false;
    // The old playhead moves over with its time, so the source plays on through the fade instead
    // of restarting. A state can fade into itself for the same reason: two playheads, one state.
    lr.source = lr.current;
    // The destination starts at 0 and is not advanced in this step; time beyond the exit time is
    // not carried over.
    lr.current = Playing{t.destination, 0.0, true};
    if (t.duration > 0.f) {
      lr.inTransition = true;
      lr.elapsed = 0.0;
      lr.duration = t.duration;
    } else {
      // WritePose then still samples the source once, at weight 0, which returns what only it
      // animated to the rest values.
      lr.finishing = true;
      rt.calls.push_back({CallKind::Exit, li, lr.source.state, InfoOf(stateOf(lr.source), lr.source), nullptr});
    }
    rt.calls.push_back({CallKind::Enter, li, lr.current.state, InfoOf(stateOf(lr.current), lr.current), nullptr});
    // One transition per layer and step, so a chain of states takes a frame for each link.
    return;
  }
}

// ---- Poses -------------------------------------------------------------------------------

void Animator::Bind() {
  Runtime& rt = *runtime_;
  rt.bound = true;
  rt.targets.clear();
  Transform& root = GetTransform();
  auto channelOf = [](AnimatedProperty p) { return static_cast<std::uint8_t>(p); };
  for (std::size_t li = 0; li < controller_->layers.size(); ++li) {
    const AnimatorControllerLayer& layer = controller_->layers[li];
    LayerRuntime& lr = rt.layers[li];
    for (std::size_t si = 0; si < layer.states.size(); ++si) {
      StateRuntime& sr = lr.states[si];
      sr.curves.clear();
      const AnimationClip* clip = layer.states[si].clip.get();
      if (!clip) continue;
      for (const AnimationClipCurve& curve : clip->curves) {
        Transform* t = curve.path.empty() ? &root : root.Find(curve.path);
        if (!t) {
          if (rt.FirstTime(Runtime::kPath, curve.path))
            Log::Warning(
                "Animator on '{}': the clip '{}' animates '{}', which is not below the animator; it is skipped",
                OwnerName(), clip->name, curve.path);
          continue;
        }
        // Curves on one transform share a target, so its rest values are taken once and all layers
        // blend against the same ones.
        auto found = std::find_if(rt.targets.begin(), rt.targets.end(),
                                  [t](const Target& target) { return target.transform.Get() == t; });
        if (found == rt.targets.end()) {
          Target target;
          target.transform = t;
          const glm::vec3 p = t->LocalPosition();
          const glm::vec3 e = t->LocalEulerAngles();
          const glm::vec3 s = t->LocalScale();
          // In the order of AnimatedProperty, since Channel indexes it by channel number.
          target.rest = {p.x, p.y, p.z, e.x, e.y, e.z, s.x, s.y, s.z};
          rt.targets.push_back(target);
          found = rt.targets.end() - 1;
        }
        sr.curves.push_back(
            {static_cast<std::uint32_t>(found - rt.targets.begin()), channelOf(curve.property), &curve.curve});
      }
    }
  }
  for (LayerRuntime& lr : rt.layers) {
    // Every layer gets the full size, even one that animates nothing, because WritePose indexes
    // both lists by target. Later frames only clear the masks.
    lr.from.assign(rt.targets.size(), Sample{});
    lr.to.assign(rt.targets.size(), Sample{});
  }
}

namespace {

void SampleState(const AnimatorState& state, const StateRuntime& runtime, const Playing& playing,
                 std::vector<Sample>& samples) {
  if (runtime.curves.empty()) return;
  const double length = state.PassLength();
  // A state that does not loop holds at the clip's own length, which for a still pose is 0
  // although its pass takes 1 s.
  const double clipLength = state.clip ? state.clip->length : 0.0;
  double t = playing.time;
  // At 2.6 s of a 1 s clip, a looping state samples 0.6 and one that does not loop samples 1.
  if (state.loop)
    t = length > 0.0 ? std::fmod(t, length) : 0.0;
  else
    t = std::min(t, clipLength);
  for (const CurveBinding& b : runtime.curves) {
    Sample& s = samples[b.target];
    s.v[b.channel] = b.curve->Evaluate(static_cast<float>(t));
    s.mask = static_cast<std::uint16_t>(s.mask | (1u << b.channel));
  }
}

// A channel the state does not animate falls back to the rest value, which gives a fade something
// to blend with on both sides.
float Channel(const Sample& s, const Target& target, int channel) {
  return (s.mask & (1u << channel)) ? s.v[static_cast<std::size_t>(channel)]
                                    : target.rest[static_cast<std::size_t>(channel)];
}

glm::vec3 Vector(const Sample& s, const Target& target, int first) {
  return {Channel(s, target, first), Channel(s, target, first + 1), Channel(s, target, first + 2)};
}

// Sets the components of `value` whose channel is in `mask`.
glm::vec3 Masked(glm::vec3 value, const glm::vec3& written, std::uint16_t mask, int first) {
  for (int i = 0; i < 3; ++i)
    if (mask & (1u << (first + i))) value[i] = written[i];
  return value;
}

}  // namespace

void Animator::WritePose() {
  Runtime& rt = *runtime_;
  // Layers write one after the other, so where two animate the same channel, the later one's value
  // stays.
  for (std::size_t li = 0; li < rt.layers.size(); ++li) {
    LayerRuntime& lr = rt.layers[li];
    const AnimatorControllerLayer& desc = controller_->layers[li];
    for (Sample& s : lr.to) s.mask = 0;
    for (Sample& s : lr.from) s.mask = 0;
    auto sample = [&](const Playing& p, std::vector<Sample>& out) {
      SampleState(desc.states[static_cast<std::size_t>(p.state)], lr.states[static_cast<std::size_t>(p.state)], p, out);
    };
    sample(lr.current, lr.to);
    // A cross-fade blends the source's pose into the destination's; in the frame it ends, what
    // only the source animated reaches its first value.
    const bool blending = lr.inTransition || lr.finishing;
    float w = 1.f;
    if (blending) {
      sample(lr.source, lr.from);
      // A fade of 0.2 s that is 0.05 s in gives 0.25. The frame that takes the transition has 0
      // elapsed and shows the source's pose; with no fade running, w stays 1.
      if (lr.inTransition) w = static_cast<float>(std::clamp(lr.elapsed / lr.duration, 0.0, 1.0));
    }
    // One such frame is enough: it sets the rest values, and later poses of this layer leave those
    // properties alone until a state animates them.
    lr.finishing = false;
    for (std::size_t i = 0; i < rt.targets.size(); ++i) {
      const Sample& to = lr.to[i];
      const Sample& from = lr.from[i];
      // Both sides count during a blend, or a property that only the source animates would stop
      // dead at the start of the fade.
      const auto mask = static_cast<std::uint16_t>(to.mask | (blending ? from.mask : 0));
      if (mask == 0) continue;
      Transform* t = rt.targets[i].transform.Get();
      if (!t) continue;
      const Target& target = rt.targets[i];
      // With a source value of 4, a rest value of 0 and w at 0.25, a channel only the source
      // animates becomes 4 * 0.75 + 0 * 0.25 = 3.
      auto value = [&](int first) {
        const glm::vec3 b = Vector(to, target, first);
        return blending ? glm::mix(Vector(from, target, first), b, w) : b;
      };
      // Masked keeps the transform's current components where no curve writes, so other code may
      // move y while a clip moves x.
      if (mask & kPositionBits) t->SetLocalPosition(Masked(t->LocalPosition(), value(0), mask, 0));
      if (mask & kScaleBits) t->SetLocalScale(Masked(t->LocalScale(), value(6), mask, 6));
      if (mask & kEulerBits) {
        // A quaternion cannot be written angle by angle, so angles without a curve come from the
        // rest values, and a turn other code made there is overwritten.
        const glm::quat b = Transform::EulerToQuat(Vector(to, target, 3));
        t->SetLocalRotation(blending ? glm::slerp(Transform::EulerToQuat(Vector(from, target, 3)), b, w) : b);
      }
    }
  }
}

// ---- Callbacks ---------------------------------------------------------------------------

void Animator::Dispatch() {
  Runtime& rt = *runtime_;
  if (rt.dispatching) return;
  rt.dispatching = true;
  // A callback may destroy this animator. This handle lives on the stack and can still be asked
  // afterwards; the members cannot.
  const Ref<Animator> self(this);
  // The end is tested inside the loop, since ApplyPlay lengthens the queue; the walk then goes on
  // into the new calls, and these may ask for more Plays.
  for (std::size_t i = 0;; ++i) {
    if (i == rt.calls.size()) {
      if (rt.pendingPlays.empty()) break;
      // Play inside a callback: applied once the callbacks before it have run.
      const auto plays = std::move(rt.pendingPlays);
      rt.pendingPlays.clear();
      for (const auto& p : plays) ApplyPlay(p.layer, p.state, p.normalizedTime);
      if (i == rt.calls.size()) break;
    }
    const Call call = rt.calls[i];  // a copy: callbacks may add calls
    // The reference holds through the callbacks, as a new controller waits for the end of the
    // dispatch.
    const AnimatorState& state =
        controller_->layers[static_cast<std::size_t>(call.layer)].states[static_cast<std::size_t>(call.state)];
    auto guarded = [&](auto&& f) {
      try {
        f();
      } catch (const std::exception& e) {
        Log::Error("Animator on '{}': {} of state '{}' threw: {}", OwnerName(), CallName(call.kind), state.name,
                   e.what());
      } catch (...) {
        Log::Error("Animator on '{}': {} of state '{}' threw", OwnerName(), CallName(call.kind), state.name);
      }
    };
    if (call.kind == CallKind::Event) {
      bool answered = false;
      GameObject& object = GetGameObject();
      // The count is read each time round, because a called method may add components.
      for (std::size_t c = 0; c < object.Components().size(); ++c) {
        Component* component = object.Components()[c].get();
        if (component->IsDestroyPending()) continue;
        guarded([&] { answered = AnimationEvents::Invoke(*component, *call.event) || answered; });
        if (!self) return;  // gone: nothing of it may be touched
      }
      if (!answered && rt.FirstTime(Runtime::kEvent, call.event->functionName))
        Log::Warning("Animator on '{}': no component answers the clip event '{}' of '{}'", OwnerName(),
                     call.event->functionName, state.clip ? state.clip->name : state.name);
      continue;
    }
    const auto& behaviours =
        rt.layers[static_cast<std::size_t>(call.layer)].states[static_cast<std::size_t>(call.state)].behaviours;
    for (std::size_t b = 0; b < behaviours.size(); ++b) {
      StateMachineBehaviour& behaviour = *behaviours[b];
      guarded([&] {
        switch (call.kind) {
          case CallKind::Enter:
            behaviour.OnStateEnter(*this, call.info, call.layer);
            break;
          case CallKind::Update:
            behaviour.OnStateUpdate(*this, call.info, call.layer);
            break;
          case CallKind::Exit:
            behaviour.OnStateExit(*this, call.info, call.layer);
            break;
          case CallKind::Event:
            break;
        }
      });
      if (!self) return;
    }
  }
  rt.calls.clear();
  rt.dispatching = false;
  // Comes after the pending Plays, which were looked up in the old controller. The new default
  // state is not entered here but by a later Advance.
  if (rt.hasPendingController) {
    rt.hasPendingController = false;
    ApplyController(std::move(rt.pendingController));
    rt.pendingController.reset();
  }
}

}  // namespace platform
