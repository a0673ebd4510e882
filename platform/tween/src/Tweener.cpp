// SPDX-License-Identifier: MIT
#include "Tweener.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform::detail {

void Tweener::Startup() {
  // Runs before the distance is asked for, so ops_.distance can rely on what startup has read.
  if (ops_.startup) Guard([&] { ops_.startup(relative); });
  if (speedBased) {
    const double speed = duration;
    double distance = 0.0;
    if (ops_.distance) Guard([&] { distance = ops_.distance(); });
    // Until here duration holds a speed: distance 10 at speed 5 gives 2 seconds. A zero speed or a
    // non-finite distance gives 0.
    duration = speed > 0.0 && std::isfinite(distance) ? distance / speed : 0.0;
  }
}

int Tweener::PlayForward(double /*p0*/, double p1, bool /*entering*/) {
  const int before = loopsDone;
  int loop = 0;
  double frac = 1.0;
  if (duration <= kTimeEpsilon) {
    loop = std::max(loops, 1) - 1;  // every loop of a zero-length tween ends at once
  } else {
    // A time on a loop seam belongs to the loop that ends there, so the end value is exact.
    const double q = std::min(p1 / duration, static_cast<double>(INT_MAX) - 1.0);
    const double k = std::round(q);
    // With duration 2, p1 = 4 gives k = 2, so loop 1 at frac 1 rather than loop 2 at 0. p1 = 5 is
    // off the seam and gives loop 2 at 0.5.
    if (k >= 1.0 && std::fabs(p1 - k * duration) <= kTimeEpsilon) {
      loop = static_cast<int>(k) - 1;
      frac = 1.0;
    } else {
      const double f = std::floor(q);
      loop = static_cast<int>(f);
      frac = std::clamp((p1 - f * duration) / duration, 0.0, 1.0);
    }
    if (loops > 0 && loop >= loops) {
      loop = loops - 1;
      frac = 1.0;
    }
  }
  // A full cycle counts as done; the difference returned tells AdvanceTo how often to fire
  // onStepComplete.
  loopsDone = frac >= 1.0 ? loop + 1 : loop;
  Apply(loop, frac);
  return loopsDone - before;
}

void Tweener::Apply(int loop, double frac) {
  if (!ops_.apply) return;
  const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
  const float progress = static_cast<float>(backwards ? 1.0 - frac : frac);
  float eased = progress;
  if (customEase)
    Guard([&] { eased = customEase(progress); });
  else
    eased = EvaluateEase(ease, progress);
  const int offset = loopType == LoopType::Incremental ? loop : 0;
  Guard([&] { ops_.apply(eased, offset); });
}

void Tweener::RewindContent() {
  // Before Startup there are no start values to write back.
  if (startupDone) Apply(0, 0.0);
}

void Tweener::Release() {
  TweenNode::Release();
  ops_ = TweenOps{};
}

}  // namespace platform::detail
