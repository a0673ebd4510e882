// SPDX-License-Identifier: MIT
// A handle to a tween: a value moved from its current value to an end value over a duration,
// with an ease, an optional delay, loops and callbacks. Tweens live in the TweenRunner of the
// current engine, which steps them once per frame (Tweens phase) and destroys them with the
// engine. A handle is cheap to copy and stays safe to use after its tween was killed, completed
// or the engine went away: every call on a dead tween does nothing and every query reads
// "inactive". An empty (default) handle behaves the same.
//
// Creation: the tween starts playing at once and takes its first step in the next Tweens phase,
// by that frame's delta. Its start value is read when it starts playing (after its delay; inside
// a sequence, when the sequence reaches it). A negative or non-finite duration is logged and
// treated as 0; a zero-duration tween completes on its first step with its end value.
//
// Main thread only. Callbacks run from inside the runner's step (or from Complete/Kill). Any of
// them may kill, complete or create tweens, including its own. An exception thrown by a callback
// is logged and the tween goes on.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Color.h"
#include "platform/Ease.h"
#include "platform/Event.h"
#include "platform/TweenId.h"
#include "platform/TweenSettings.h"
#include "platform/detail/TweenOps.h"

namespace platform {

class Transform;
class Sequence;
class TweenRunner;

namespace detail {
class TweenNode;
}

class Tween {
 public:
  using Callback = std::function<void()>;

  Tween() = default;

  // ---- Creation --------------------------------------------------------------------------

  /// Tweens a property through its accessors. The start value is read from `getter` when the
  /// tween starts playing. T needs TweenTraits<T> (float, vec2/3/4, quat, Color provided).
  template <class T>
  static Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                  T end, float duration) {
    return Make(detail::MakeValueOps<T>(std::move(getter), std::move(setter), end), duration);
  }
  /// Tweens a variable in place. The variable must outlive the tween, or the tween must be given
  /// the variable's owner as its target (SetTarget), so that it dies with it.
  template <class T>
  static Tween To(T* value, std::type_identity_t<T> end, float duration) {
    return To<T>([value] { return *value; }, [value](T v) { *value = v; }, end, duration);
  }
  /// A value that runs from `from` to `to`, handed to `onValue` at each step.
  template <class T>
  static Tween Value(T from, std::type_identity_t<T> to, float duration,
                     std::type_identity_t<std::function<void(T)>> onValue) {
    return Make(detail::MakeFromToOps<T>(from, to, std::move(onValue)), duration);
  }
  /// Tweens only the alpha of a colour property; red, green and blue are read fresh at each write.
  static Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration);
  /// Calls `callback` once `delay` seconds have passed on `clock` (linear). The callback is the
  /// tween's OnStepComplete, so each loop calls it again.
  static Tween DelayedCall(float delay, Callback callback, Clock clock = Clock::Game);

  // Transform shorthands. Each is bound to the transform (see SetTarget): it dies quietly when
  // the transform's object is destroyed and never writes to a destroyed object.
  static Tween Move(Transform& transform, const glm::vec3& position, float duration);
  static Tween MoveX(Transform& transform, float x, float duration);
  static Tween MoveY(Transform& transform, float y, float duration);
  static Tween MoveZ(Transform& transform, float z, float duration);
  static Tween LocalMove(Transform& transform, const glm::vec3& position, float duration);
  static Tween LocalMoveX(Transform& transform, float x, float duration);
  static Tween LocalMoveY(Transform& transform, float y, float duration);
  static Tween LocalMoveZ(Transform& transform, float z, float duration);
  /// Local scale.
  static Tween Scale(Transform& transform, const glm::vec3& scale, float duration);
  static Tween Scale(Transform& transform, float uniformScale, float duration);
  /// World rotation to Euler angles (degrees), angle by angle.
  static Tween Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration,
                      RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration,
                           RotateMode mode = RotateMode::Fast);
  /// Rotation by the shortest way (slerp).
  static Tween RotateQuaternion(Transform& transform, const glm::quat& rotation, float duration);
  static Tween LocalRotateQuaternion(Transform& transform, const glm::quat& rotation, float duration);

  // ---- Options (chainable; timing options only before the tween starts playing) ----------

  Tween& SetEase(Ease ease);
  Tween& SetEase(EaseFunction curve);
  /// Seconds before the first loop starts (not repeated by loops).
  Tween& SetDelay(float seconds);
  /// `loops` plays in all; -1 (or any negative) loops for ever; 0 counts as 1.
  Tween& SetLoops(int loops);
  Tween& SetLoops(int loops, LoopType type);
  /// The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  /// The duration given at creation is a speed in units per second; the real duration is the
  /// start-to-end distance divided by it, known when the tween starts. Not inside sequences.
  Tween& SetSpeedBased(bool speedBased = true);
  Tween& SetId(TweenId id);
  /// A scene object target binds the tween to the object: the tween is killed quietly (OnKill
  /// only) once the object is destroyed. Either kind of target can be killed by KillByTarget.
  Tween& SetTarget(const Object& target);
  Tween& SetTarget(const void* target);
  /// The clock the tween runs on: game time (the default, frozen at time scale 0) or real time.
  Tween& SetUpdate(Clock clock);
  Tween& SetUpdate(UpdateType type, Clock clock = Clock::Game);
  /// The tween's own speed factor on top of its clock (may be changed while it plays).
  Tween& SetTimeScale(float scale);
  /// Whether the tween is killed when it completes (default: yes). A kept tween can Restart.
  Tween& SetAutoKill(bool autoKill);

  // ---- Callbacks (each setter replaces that callback) -------------------------------------

  /// When it first starts playing, after its delay.
  Tween& OnStart(Callback callback);
  /// After each step that moved it.
  Tween& OnUpdate(Callback callback);
  /// At the end of each loop.
  Tween& OnStepComplete(Callback callback);
  /// Replaces every completion handler with this one.
  Tween& OnComplete(Callback callback);
  /// When the tween dies for any reason: killed, completed (with auto-kill), or its target gone.
  /// Not called when the engine itself goes away.
  Tween& OnKill(Callback callback);
  /// Adds a completion handler alongside the others; handlers run in the order added. Returns an
  /// id for RemoveOnComplete (0 when the tween is dead). A handler removed while the handlers
  /// run still runs in that raise.
  SubscriptionId AddOnComplete(Callback callback);
  bool RemoveOnComplete(SubscriptionId id);

  // ---- Control (top-level tweens; a tween inside a sequence is driven by its sequence) ----

  void Pause();
  void Play();
  /// Back to the start (delay included) and playing; values jump to their start.
  void Restart();
  /// Jumps to the end value and fires OnComplete (and so dies, with auto-kill). An endless tween
  /// completes at the end of its current loop.
  void Complete();
  /// Kills the tween; with `complete` it first jumps to the end and fires OnComplete.
  void Kill(bool complete = false);

  // ---- State ------------------------------------------------------------------------------

  /// Not yet killed.
  bool IsActive() const;
  /// Active, not paused and not complete.
  bool IsPlaying() const;
  bool IsComplete() const;
  /// Seconds played, loops included, delay excluded.
  float Elapsed() const;
  /// One loop's length in seconds (infinite for an endless tween with includeLoops).
  float Duration(bool includeLoops = false) const;
  int CompletedLoops() const;
  const TweenId& Id() const;
  float TimeScale() const;
  /// True when the handle refers to a tween, alive or not.
  explicit operator bool() const { return node_ != nullptr; }
  friend bool operator==(const Tween& a, const Tween& b) { return a.node_ == b.node_; }

  // ---- Every tween of the current engine (top-level tweens; a sequence counts as one) -----

  /// Kills the tweens with this id; returns how many.
  static int KillById(const TweenId& id, bool complete = false);
  /// Kills the tweens whose target is `target` and those whose id is `target`, so that a
  /// sequence given an object as its id stops when that object's tweens are killed.
  static int KillByTarget(const TweenId& target, bool complete = false);
  static int KillAll(bool complete = false);
  /// The live tweens with this id.
  static std::vector<Tween> ById(const TweenId& id);
  /// True when a live tween has this id or target.
  static bool IsTweening(const TweenId& idOrTarget);
  /// Live tweens (for tests and leak checks).
  static std::size_t ActiveCount();

 protected:
  explicit Tween(std::shared_ptr<detail::TweenNode> node) : node_(std::move(node)) {}
  static Tween Make(detail::TweenOps ops, float duration);
  /// The node when it may still be configured or controlled; logs and gives null otherwise.
  detail::TweenNode* Alive() const;
  detail::TweenNode* Controllable(const char* what) const;
  detail::TweenNode* Configurable(const char* what) const;

  std::shared_ptr<detail::TweenNode> node_;

  friend class Sequence;
  friend class TweenRunner;
};

}  // namespace platform
