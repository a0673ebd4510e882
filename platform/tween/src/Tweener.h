// SPDX-License-Identifier: MIT
// A leaf tween: one value, written through its TweenOps.
#pragma once

#include "TweenNode.h"
#include "platform/detail/TweenOps.h"

namespace platform::detail {

class Tweener final : public TweenNode {
 public:
  explicit Tweener(TweenOps ops) : ops_(std::move(ops)) {}
  void Release() override;

 protected:
  void Startup() override;
  int PlayForward(double p0, double p1, bool entering) override;
  void RewindContent() override;

 private:
  /// Writes the value of loop `loop` at cycle progress `frac` (0..1).
  void Apply(int loop, double frac);
  TweenOps ops_;
};

}  // namespace platform::detail
