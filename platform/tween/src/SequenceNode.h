// SPDX-License-Identifier: MIT
// A timeline of parts (tweens and sequences) and callbacks. Within one cycle the sequence cuts
// each forward move at every part's play start and end and every callback's time, and visits
// those cuts in order, so events fire in timeline order however long the move is; parts at the
// same time are visited in the order they were added.
#pragma once

#include <vector>

#include "TweenNode.h"

namespace platform::detail {

class SequenceNode final : public TweenNode {
 public:
  struct Part {
    double start = 0.0;
    double length = 0.0;              ///< the part's whole timeline (delay and loops); 0 for a callback
    std::shared_ptr<TweenNode> node;  ///< null for a callback
    CallbackPtr callback;
    bool done = false;  ///< reached its end in this pass
  };

  bool IsSequence() const override { return true; }
  void Release() override;

  /// Places a part; `node` null means a callback. Keeps parts ordered by start, stable.
  void AddPart(double start, std::shared_ptr<TweenNode> node, CallbackPtr callback);
  void ShiftParts(double seconds);
  double lastInsert = 0.0;  ///< where Join places the next part

 protected:
  int PlayForward(double p0, double p1, bool entering) override;
  void RewindContent() override;
  void MarkParts(std::vector<std::shared_ptr<TweenNode>>& killedNodes) override;

 private:
  /// Moves the parts forward from internal time a to b (a <= b) within one cycle.
  void PlayCycle(double a, double b);
  std::vector<Part> parts_;
  double ipos_ = 0.0;  ///< where the parts stand within the current cycle
  bool needRewind_ = false;
};

}  // namespace platform::detail
