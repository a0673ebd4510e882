// SPDX-License-Identifier: MIT
// The type-erased value side of a tween: what it reads when it starts and what it writes as it
// plays. Tween::To and the shorthands build one; the tween machinery never sees the value type.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/TweenTraits.h"

namespace platform::detail {

struct TweenOps {
  /// Reads the start value (once, when the tween first plays); `relative` makes the end an offset.
  std::function<void(bool relative)> startup;
  /// Writes the value at eased progress `eased`, moved by `loop` whole differences (incremental loops).
  std::function<void(float eased, int loop)> apply;
  /// Start-to-end distance, read after startup by speed-based tweens.
  std::function<double()> distance;
};

template <class T, class Traits = TweenTraits<T>>
TweenOps MakeValueOps(std::function<T()> getter, std::function<void(T)> setter, T end) {
  struct State {
    std::function<T()> get;
    std::function<void(T)> set;
    T endArg, start, end, delta;
  };
  auto s = std::make_shared<State>(State{std::move(getter), std::move(setter), end, end, end, end});
  TweenOps ops;
  ops.startup = [s](bool relative) {
    s->start = s->get();
    s->end = relative ? Traits::Add(s->start, s->endArg) : s->endArg;
    s->delta = Traits::Sub(s->end, s->start);
  };
  ops.apply = [s](float eased, int loop) {
    T v = Traits::Lerp(s->start, s->end, eased);
    if (loop != 0) v = Traits::Add(v, Traits::Scale(s->delta, loop));
    s->set(v);
  };
  ops.distance = [s] { return Traits::Distance(s->start, s->end); };
  return ops;
}

/// A value tween whose start is given rather than read.
template <class T, class Traits = TweenTraits<T>>
TweenOps MakeFromToOps(T from, T to, std::function<void(T)> onValue) {
  struct State {
    std::function<void(T)> set;
    T from, toArg, to, delta;
  };
  auto s = std::make_shared<State>(State{std::move(onValue), from, to, to, to});
  TweenOps ops;
  ops.startup = [s](bool relative) {
    s->to = relative ? Traits::Add(s->from, s->toArg) : s->toArg;
    s->delta = Traits::Sub(s->to, s->from);
  };
  ops.apply = [s](float eased, int loop) {
    T v = Traits::Lerp(s->from, s->to, eased);
    if (loop != 0) v = Traits::Add(v, Traits::Scale(s->delta, loop));
    s->set(v);
  };
  ops.distance = [s] { return Traits::Distance(s->from, s->to); };
  return ops;
}

}  // namespace platform::detail
