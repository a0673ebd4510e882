// SPDX-License-Identifier: MIT
// Animator state machines. An Animator component plays one AnimatorController (a file under
// "Animators/" in the assets folder) on the transforms of its object and its children: each
// state plays a clip (keyframed local position, rotation and scale of named child paths), the
// controller's transitions move between states on parameter conditions (bool, int, float,
// trigger) and exit times over a duration, state machine behaviours on a state hear its enter,
// its updates with the normalised time, and its exit, and clip events call a method by name on
// the components of the animator's object.
//
// Animators advance once a frame, after the component Update hooks and the Update frame hooks
// and before the main-thread queue, on the game clock (UpdateMode Normal) or the real clock
// (UnscaledTime). A disabled animator, or one on an inactive object, neither advances nor
// writes its transforms. Main thread only. The controller and clip files are described in
// AnimatorController.h.
//
// One frame of an animator, per layer: the default state is entered (first frame only); the
// playing states advance by the frame's time times the animator's and the state's speed (the
// transition's source too, and the cross-fade by the frame's time times the animator's speed);
// clip events passed by that advance are due; a finished cross-fade ends; then, when no
// cross-fade runs, the first transition (file order) whose conditions and exit time hold is
// taken. Then the pose is written: a state writes only the properties its clip animates, and a
// cross-fade writes the blend of its two states' poses by its progress (positions and scales
// linearly, rotations by slerp), a property that only one of them animates blending with the
// value it had when the animator first played. A clip that animates some of a rotation's angles
// takes the others from that first value too. Last, the callbacks run in this order: clip events
// (AnimationEvents::Invoke on each component of the object), OnStateUpdate of each state that
// advanced (the source first), OnStateExit of a state whose cross-fade away from it ended,
// OnStateEnter of a state a transition began (after OnStateExit of its source when the
// transition has no duration). A state thus hears no update in the frame it is entered, except
// the default state, whose OnStateEnter comes first in the animator's first frame.
//
// Callbacks may set parameters, disable the animator or its object, destroy objects, call Play
// or SetController: Play and SetController made inside a callback take effect once the frame's
// callbacks have run. An exception from a callback is logged and the rest still run. Clip events
// of at most 16 passes are due in one frame (a long hitch skips the older ones).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace platform {

class Animator;
class AnimatorController;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

/// What a behaviour and a caller learn of the state that plays.
struct AnimatorStateInfo {
  int shortNameHash = 0;  // Animator::StringToHash of the state's name
  /// Time in the state over the clip's length (speed applied): 0 at entry, 1 at the end of the
  /// first pass, above 1 after it (a looping state keeps counting: 2.5 is halfway through the
  /// third pass).
  float normalizedTime = 0.f;
  float length = 0.f;  // seconds of one pass
  float speed = 1.f;
  bool loop = false;
  bool IsName(std::string_view name) const;
};

/// A hook on a state of a controller. The controller file names its class ({"$type": tag}); the
/// class is registered with StateMachineBehaviours::Register. Each animator that plays the
/// controller gets its own instances.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
  /// Each frame the state plays (after the pose of that frame is written).
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
};

class StateMachineBehaviours {
 public:
  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
  /// Registers a behaviour class under its file tag; registering a tag again replaces it.
  static void Register(std::string tag, Factory factory);
  template <class T>
  static void Register(std::string tag) {
    Register(std::move(tag), [] { return std::make_unique<T>(); });
  }
  /// A new behaviour, or null for an unknown tag.
  static std::unique_ptr<StateMachineBehaviour> Create(std::string_view tag);
  static bool IsRegistered(std::string_view tag);
};

/// The argument of a clip event: the values written with it in the clip file.
struct AnimationEvent {
  std::string functionName;
  float time = 0.f;
  std::string stringParameter;
  float floatParameter = 0.f;
  int intParameter = 0;
};

/// Methods that clip events may call, by component class and name. A clip event "Step" calls
/// every registered "Step" of every component on the animator's object whose class (or a base)
/// registered it; an event that no component answers is logged once per animator and name.
class AnimationEvents {
 public:
  template <class T>
  static void Register(std::string functionName, void (T::*method)()) {
    Add(std::move(functionName), [method](Component& c) -> bool {
      if (auto* t = dynamic_cast<T*>(&c)) return ((*t).*method)(), true;
      return false;
    });
  }
  template <class T>
  static void Register(std::string functionName, void (T::*method)(const AnimationEvent&)) {
    AddWithEvent(std::move(functionName), [method](Component& c, const AnimationEvent& e) -> bool {
      if (auto* t = dynamic_cast<T*>(&c)) return ((*t).*method)(e), true;
      return false;
    });
  }
  /// Calls every registered method of that name on `component`; true when one answered.
  static bool Invoke(Component& component, const AnimationEvent& event);

 private:
  static void Add(std::string functionName, std::function<bool(Component&)> call);
  static void AddWithEvent(std::string functionName, std::function<bool(Component&, const AnimationEvent&)> call);
};

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  /// The hash of a parameter or state name (the same for the same text in every run).
  static int StringToHash(std::string_view name);

  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
  /// Plays `controller` from its default state; parameters take the controller's defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  /// The controller's asset path (as given to SetControllerPath, even when that controller was
  /// refused; the controller's own for SetController; "" for none).
  const std::string& ControllerPath() const { return controllerPath_; }
  /// Loads the controller at `assetPath` (AnimatorController::Load) and plays it; "" for none. A
  /// refused controller is logged and leaves the animator without one: it does nothing.
  void SetControllerPath(std::string_view assetPath);

  AnimatorUpdateMode UpdateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  float Speed() const { return speed_; }
  void SetSpeed(float speed);

  // Parameters by name or by hash. Setting one the controller lacks, or of another kind, is
  // logged once per animator and name and changes nothing; reading one gives false / 0.
  // GetBool reads a trigger too (whether it is set).
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  /// A trigger stays set until a transition consumes it or ResetTrigger clears it.
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);

  /// The state that plays (the destination while a transition runs); empty without a controller.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
  bool IsInTransition(int layerIndex = 0) const;
  /// Jumps to a state at once (no transition); an unknown name is logged and changes nothing.
  /// The states left hear OnStateExit and the new one OnStateEnter before Play returns (called
  /// from a callback: once the frame's callbacks have run).
  void Play(std::string_view stateName, int layerIndex = 0, float normalizedTime = 0.f);
  /// Advances by `deltaTime` seconds now, as the frame would (tests and the frame loop).
  void Advance(float deltaTime);

  /// The behaviour instances of this animator of class T, in controller order.
  template <class T>
  std::vector<T*> GetBehaviours() const {
    std::vector<T*> out;
    for (StateMachineBehaviour* b : AllBehaviours())
      if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
    return out;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorDriver;
  struct Runtime;
  std::vector<StateMachineBehaviour*> AllBehaviours() const;
  void StepLayer(std::size_t layer, double deltaTime);
  void WritePose();
  void Dispatch();
  void ApplyController(std::shared_ptr<const AnimatorController> controller);
  void ApplyPlay(std::size_t layer, int state, float normalizedTime);
  void Bind();
  const std::string& OwnerName() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::unique_ptr<Runtime> runtime_;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  float speed_ = 1.f;
  std::string controllerPath_;
  std::size_t driverSlot_ = static_cast<std::size_t>(-1);  // place in the frame driver's list
};

}  // namespace platform

// The controller and clip types.
#include "platform/AnimatorController.h"
