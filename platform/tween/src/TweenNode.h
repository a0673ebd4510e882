// SPDX-License-Identifier: MIT
// The tween machinery behind the handles. A node has a local timeline [0, Total()]: its delay,
// then `loops` cycles of `duration`. Time only moves forward through AdvanceTo (a yoyo sequence's
// backward loops are replayed silently from the start, see SequenceNode), so every callback
// fires in forward time order.
//
// Lifetime: nodes are shared (handles, the runner's list, a parent sequence). Killing a node
// marks it and its parts dead, fires their OnKill and then drops every closure they hold
// (callbacks, getters and setters), which breaks handle cycles through captured handles. When a
// node is killed from inside a callback, the drop waits until no callback is running, so no
// closure is destroyed while it runs. Parts stay allocated with their sequence.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Ease.h"
#include "platform/Event.h"
#include "platform/TweenId.h"
#include "platform/TweenSettings.h"

namespace platform::detail {

using Callback = std::function<void()>;
/// Callbacks are held by shared pointer so that one may be replaced while it runs.
using CallbackPtr = std::shared_ptr<const Callback>;
inline CallbackPtr WrapCallback(Callback callback) {
  return callback ? std::make_shared<const Callback>(std::move(callback)) : nullptr;
}

/// Times closer than this (seconds) count as equal: float frame deltas that sum to 0.99999994 s
/// still end a 1 s tween on that frame.
inline constexpr double kTimeEpsilon = 1e-6;
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

class SequenceNode;

class TweenNode : public std::enable_shared_from_this<TweenNode> {
 public:
  virtual ~TweenNode() = default;

  // Settings.
  double duration = 0.0;  ///< one loop; a speed (units per second) for a speed-based tween until it starts
  double delay = 0.0;
  int loops = 1;  ///< -1: for ever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  EaseFunction customEase;
  bool relative = false;
  bool speedBased = false;
  bool autoKill = true;
  Clock clock = Clock::Game;
  UpdateType update = UpdateType::Normal;
  double timeScale = 1.0;
  TweenId id;
  TweenId target;

  CallbackPtr onStart, onUpdate, onStepComplete, onKill;
  std::vector<std::pair<SubscriptionId, CallbackPtr>> onComplete;
  SubscriptionId nextHandlerId = 1;

  // State.
  double pos = 0.0;          ///< local time, delay included
  int loopsDone = 0;         ///< loops completed in this pass
  bool startupDone = false;  ///< start values read (once per tween)
  bool startFired = false;   ///< OnStart fired (once per tween)
  bool inPlay = false;       ///< past the delay in this pass
  bool completed = false;
  bool killed = false;
  bool paused = false;
  bool busy = false;  ///< a top-level step, Complete or Restart is running
  bool pendingComplete = false;
  bool pendingRestart = false;
  bool pendingKill = false;
  bool inRunner = false;  ///< in the runner's top-level list
  SequenceNode* parent = nullptr;

  virtual bool IsSequence() const { return false; }
  double Total() const { return loops < 0 ? kInfinity : delay + duration * loops; }
  bool TargetGone() const { return target.IsGone(); }
  bool HasStarted() const { return startupDone || pos > 0.0; }

  /// Moves local time forward to `to` (clamped to Total()), writing values and firing callbacks.
  void AdvanceTo(double to);
  /// Silently back to local time 0: values to their start (when read), pass state cleared.
  void Rewind();
  /// Marks this node and its parts dead, depth first, parts before their sequence.
  void MarkKilled(std::vector<std::shared_ptr<TweenNode>>& killedNodes);
  /// Drops every closure (this node and its parts).
  virtual void Release();

 protected:
  /// Reads start values (leaf tweens); may change `duration` (speed-based).
  virtual void Startup() {}
  /// Plays from play time p0 to p1 (delay excluded) and returns the loops completed on the way.
  virtual int PlayForward(double p0, double p1, bool entering) = 0;
  virtual void RewindContent() = 0;
  virtual void MarkParts(std::vector<std::shared_ptr<TweenNode>>& /*killedNodes*/) {}

 private:
  void FireComplete();
};

// ---- Callback plumbing ----------------------------------------------------------------------

/// Counts running callbacks; when the last one ends, closures of nodes killed meanwhile are dropped.
class CallbackScope {
 public:
  CallbackScope();
  ~CallbackScope();
  CallbackScope(const CallbackScope&) = delete;
  CallbackScope& operator=(const CallbackScope&) = delete;
};
void LogCallbackException(const std::exception* e);

/// Runs tween code that reaches user code (getters, setters, curves): an exception is logged.
template <class F>
void Guard(F&& f) {
  CallbackScope scope;
  try {
    f();
  } catch (const std::exception& e) {
    LogCallbackException(&e);
  } catch (...) {
    LogCallbackException(nullptr);
  }
}
/// Runs a callback of a tween, guarded; skipped while silent unless `evenIfSilent`.
void Fire(CallbackPtr callback, bool evenIfSilent = false);
/// While one lives, callbacks are not fired (a yoyo sequence replaying its parts).
class SilentScope {
 public:
  SilentScope();
  ~SilentScope();
  SilentScope(const SilentScope&) = delete;
  SilentScope& operator=(const SilentScope&) = delete;
};

// ---- Control of a top-level node (safe from inside its own callbacks) ------------------------

/// Kills the node (and its parts) now: OnKill fires, closures are dropped once no callback runs.
void KillNode(TweenNode& node);
/// Kill with or without completing first; deferred pieces run when the node's step returns.
void RequestKill(TweenNode& node, bool complete);
void CompleteNode(TweenNode& node);
void RestartNode(TweenNode& node);
/// One runner step of a top-level node by `dt` seconds of its clock.
void StepNode(TweenNode& node, double dt);

/// Validates a duration or time: non-finite or negative values are logged and read as 0.
double ValidTime(double seconds, const char* what);

}  // namespace platform::detail
