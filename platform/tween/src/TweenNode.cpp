// SPDX-License-Identifier: MIT
#include "TweenNode.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace platform::detail {
namespace {

int g_callbackDepth = 0;
int g_silentDepth = 0;

// Nodes killed while a callback ran; their closures are dropped once no callback is running.
std::vector<std::shared_ptr<TweenNode>>& Graveyard() {
  static std::vector<std::shared_ptr<TweenNode>> graveyard;
  return graveyard;
}

void FlushGraveyard() {
  auto& graveyard = Graveyard();
  while (!graveyard.empty()) {
    auto dead = std::move(graveyard);
    graveyard.clear();
    for (auto& node : dead) node->Release();
  }
}

void Bury(std::shared_ptr<TweenNode> node) {
  if (g_callbackDepth == 0)
    node->Release();
  else
    Graveyard().push_back(std::move(node));
}

// Runs `f` as the one step, Complete or Restart of a top-level node, then whatever its callbacks
// asked for meanwhile, then the auto-kill of a completed tween.
template <class F>
void RunBusy(TweenNode& node, F&& f) {
  auto keep = node.shared_from_this();
  node.busy = true;
  f();
  node.busy = false;
  while (!node.killed) {
    if (node.pendingRestart) {
      node.pendingRestart = false;
      RestartNode(node);
    } else if (node.pendingComplete) {
      node.pendingComplete = false;
      CompleteNode(node);
    } else if (node.pendingKill) {
      node.pendingKill = false;
      KillNode(node);
    } else {
      break;
    }
  }
  if (!node.killed && node.completed && node.autoKill) KillNode(node);
}

}  // namespace

CallbackScope::CallbackScope() { ++g_callbackDepth; }

CallbackScope::~CallbackScope() {
  if (--g_callbackDepth == 0) FlushGraveyard();
}

void LogCallbackException(const std::exception* e) {
  if (e)
    Log::Error("Exception in tween callback: {}", e->what());
  else
    Log::Error("Unknown exception in tween callback");
}

void Fire(CallbackPtr callback, bool evenIfSilent) {
  if (!callback || !*callback || (g_silentDepth > 0 && !evenIfSilent)) return;
  Guard([&] { (*callback)(); });
}

SilentScope::SilentScope() { ++g_silentDepth; }
SilentScope::~SilentScope() { --g_silentDepth; }

double ValidTime(double seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0.0) return seconds;
  Log::Warning("Tween: {} {} is negative or not finite; 0 is used", what, seconds);
  return 0.0;
}

// ---- TweenNode ------------------------------------------------------------------------------

void TweenNode::AdvanceTo(double to) {
  if (killed || completed) return;
  double total = Total();
  if (to >= total - kTimeEpsilon) to = total;
  if (to < pos) to = pos;
  if (to < delay - kTimeEpsilon) {  // still waiting
    pos = to;
    return;
  }
  if (!startupDone) {
    startupDone = true;
    Startup();  // may settle the duration of a speed-based tween
    if (killed) return;
    total = Total();
    if (to >= total - kTimeEpsilon) to = total;
  }
  if (loops < 0 && duration <= kTimeEpsilon) {
    // An endless loop of nothing would never let the step end.
    Log::Warning("Tween '{}' loops for ever but has no duration; it plays once", id.ToString());
    loops = 1;
    total = Total();
    if (to >= total - kTimeEpsilon) to = total;
  }
  if (!startFired) {
    startFired = true;
    Fire(onStart);
    if (killed) return;
  }
  const bool entering = !inPlay;
  inPlay = true;
  const double p0 = std::max(pos - delay, 0.0);
  const double p1 = std::max(to - delay, 0.0);
  pos = to;
  const bool reachesEnd = to >= total;
  const bool moved = p1 > p0;
  // A sequence entering at zero progress still runs what stands at its time 0.
  if (!moved && !reachesEnd && !(entering && IsSequence())) return;

  const int loopsEnded = PlayForward(p0, p1, entering);
  if (killed) return;
  if (moved || reachesEnd) {
    Fire(onUpdate);
    if (killed) return;
  }
  for (int i = 0; i < loopsEnded; ++i) {
    Fire(onStepComplete);
    if (killed) return;
  }
  if (reachesEnd) {
    completed = true;
    FireComplete();
  }
}

void TweenNode::FireComplete() {
  // The handlers as they stood when completion began; a handler may remove itself or others.
  const auto handlers = onComplete;
  for (const auto& entry : handlers) Fire(entry.second);
}

void TweenNode::Rewind() {
  if (killed) return;
  RewindContent();
  pos = 0.0;
  loopsDone = 0;
  completed = false;
  inPlay = false;
}

void TweenNode::MarkKilled(std::vector<std::shared_ptr<TweenNode>>& killedNodes) {
  if (killed) return;
  killed = true;
  MarkParts(killedNodes);
  killedNodes.push_back(shared_from_this());
}

void TweenNode::Release() {
  onStart.reset();
  onUpdate.reset();
  onStepComplete.reset();
  onKill.reset();
  onComplete.clear();
  customEase = nullptr;
}

// ---- Control --------------------------------------------------------------------------------

void KillNode(TweenNode& node) {
  if (node.killed) return;
  auto keep = node.shared_from_this();
  std::vector<std::shared_ptr<TweenNode>> killedNodes;
  node.MarkKilled(killedNodes);
  {
    // Keep the closures until every kill notice has run, even if one of them ends a callback.
    CallbackScope scope;
    for (auto& dead : killedNodes) Fire(dead->onKill, true);
  }
  Bury(keep);
}

void RequestKill(TweenNode& node, bool complete) {
  if (node.killed) return;
  if (!complete) {
    KillNode(node);
    return;
  }
  if (node.busy) {
    node.pendingComplete = true;
    node.pendingKill = true;
    return;
  }
  CompleteNode(node);
  if (!node.killed) KillNode(node);
}

void CompleteNode(TweenNode& node) {
  if (node.killed || node.completed) return;
  if (node.TargetGone()) {
    KillNode(node);
    return;
  }
  if (node.busy) {
    node.pendingComplete = true;
    return;
  }
  if (node.loops < 0) node.loops = node.loopsDone + 1;  // an endless tween ends with its current loop
  RunBusy(node, [&] { node.AdvanceTo(kInfinity); });
}

void RestartNode(TweenNode& node) {
  if (node.killed) return;
  if (node.TargetGone()) {
    KillNode(node);
    return;
  }
  if (node.busy) {
    node.pendingRestart = true;
    return;
  }
  RunBusy(node, [&] {
    node.Rewind();
    node.paused = false;
  });
}

void StepNode(TweenNode& node, double dt) {
  if (node.killed || node.completed) return;
  RunBusy(node, [&] { node.AdvanceTo(node.pos + dt); });
}

}  // namespace platform::detail
