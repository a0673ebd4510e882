// SPDX-License-Identifier: MIT
// A tween made of tweens on one timeline. Parts are placed at a time: Append puts a part after
// everything so far, Join starts it with the last tween added, Insert at a given time; intervals
// and callbacks take their place the same way. Parts may be sequences themselves.
//
// Time is exact across seams: a step that crosses the end of one part carries the rest of its
// time into the next, so a part that ends mid-frame hands its leftover to what follows, every
// part lands on its exact end value, and each callback fires once per pass, in timeline order
// (equal times in the order they were added), however large the step.
//
// A part added to a sequence leaves the runner: the sequence owns and drives it, and its own
// clock, pause and loops-for-ever settings no longer apply. Parts must be added before the
// sequence starts playing. On a yoyo loop the sequence plays backwards by setting its parts'
// values; callbacks (its own parts' and timeline callbacks) fire only when playing forwards.
// Incremental loops restart a sequence.
#pragma once

#include "platform/Tween.h"

namespace platform {

class Sequence : public Tween {
 public:
  /// An empty handle; use Create().
  Sequence() = default;
  /// A new, empty sequence, playing at once (with no parts it completes on its first step).
  static Sequence Create();

  Sequence& Append(const Tween& tween);
  /// Starts `tween` at the same time as the last tween appended, joined or inserted.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  /// Pushes everything already placed later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(float atSeconds, Callback callback);

  // The options of Tween, returning the sequence so that building can go on.
  Sequence& SetId(TweenId id) { return Self(Tween::SetId(std::move(id))); }
  Sequence& SetTarget(const Object& target) { return Self(Tween::SetTarget(target)); }
  Sequence& SetTarget(const void* target) { return Self(Tween::SetTarget(target)); }
  Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
  Sequence& SetLoops(int loops) { return Self(Tween::SetLoops(loops)); }
  Sequence& SetLoops(int loops, LoopType type) { return Self(Tween::SetLoops(loops, type)); }
  Sequence& SetUpdate(Clock clock) { return Self(Tween::SetUpdate(clock)); }
  Sequence& SetUpdate(UpdateType type, Clock clock = Clock::Game) { return Self(Tween::SetUpdate(type, clock)); }
  Sequence& SetTimeScale(float scale) { return Self(Tween::SetTimeScale(scale)); }
  Sequence& SetAutoKill(bool autoKill) { return Self(Tween::SetAutoKill(autoKill)); }
  Sequence& OnStart(Callback callback) { return Self(Tween::OnStart(std::move(callback))); }
  Sequence& OnUpdate(Callback callback) { return Self(Tween::OnUpdate(std::move(callback))); }
  Sequence& OnStepComplete(Callback callback) { return Self(Tween::OnStepComplete(std::move(callback))); }
  Sequence& OnComplete(Callback callback) { return Self(Tween::OnComplete(std::move(callback))); }
  Sequence& OnKill(Callback callback) { return Self(Tween::OnKill(std::move(callback))); }

 private:
  explicit Sequence(std::shared_ptr<detail::TweenNode> node) : Tween(std::move(node)) {}
  Sequence& Self(Tween&) { return *this; }
  Sequence& Place(const Tween& tween, int where, float atSeconds, const char* what);
};

}  // namespace platform
