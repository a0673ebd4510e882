// SPDX-License-Identifier: MIT
// Holds and steps the tweens of one engine. There is one runner per engine, made the first time
// something asks for it (any tween creation does) and destroyed with the engine: its frame hooks
// own it, so it goes when the engine clears them. At that point every remaining tween dies
// without callbacks and its handles read inactive.
//
// Each frame, in the engine's Tweens phase, every top-level tween that was alive when the phase
// began advances by the frame's delta of its clock (Time::DeltaTime(Clock))
// times its own time scale; tweens made during the phase take their first step next frame.
// Fixed-update tweens advance by Time::FixedDeltaTime at the end of each fixed step's
// FixedUpdate phase, before the Physics phase.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Tween.h"
#include "platform/TweenSettings.h"

namespace platform {

class TweenRunner {
 public:
  /// The runner of the current engine, made on first use (there must be an engine).
  static TweenRunner& Current();
  /// The current engine's runner if it was made, else null; never makes one.
  static TweenRunner* Find();

  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  /// Copied into each tween made from now on.
  TweenDefaults& Defaults() { return defaults_; }

  std::size_t ActiveCount() const;
  int KillById(const TweenId& id, bool complete);
  int KillByTarget(const TweenId& target, bool complete);
  int KillAll(bool complete);
  std::vector<Tween> ById(const TweenId& id) const;
  bool IsTweening(const TweenId& idOrTarget) const;

 private:
  friend class Tween;
  friend class Sequence;
  explicit TweenRunner(Engine& engine);
  void Add(std::shared_ptr<detail::TweenNode> node);
  void Update(UpdateType type);
  std::vector<std::shared_ptr<detail::TweenNode>> Live() const;
  template <class Match>
  int KillWhere(Match&& match, bool complete);

  Engine& engine_;  // the engine whose hooks own this runner
  TweenDefaults defaults_;
  std::vector<std::shared_ptr<detail::TweenNode>> tweens_;
  bool updating_ = false;
};

}  // namespace platform
