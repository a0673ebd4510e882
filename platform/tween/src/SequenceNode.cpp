// SPDX-License-Identifier: MIT
#include "SequenceNode.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {
namespace {
bool Near(double a, double b) { return std::fabs(a - b) <= kTimeEpsilon; }
}  // namespace

void SequenceNode::AddPart(double start, std::shared_ptr<TweenNode> node, CallbackPtr callback) {
  Part part;
  part.start = start;
  part.length = node ? node->Total() : 0.0;
  part.node = std::move(node);
  part.callback = std::move(callback);
  // After every part with the same start: equal times keep the order they were added in.
  auto at = std::upper_bound(parts_.begin(), parts_.end(), start, [](double s, const Part& p) { return s < p.start; });
  parts_.insert(at, std::move(part));
}

void SequenceNode::ShiftParts(double seconds) {
  for (auto& part : parts_) part.start += seconds;
  lastInsert += seconds;
}

int SequenceNode::PlayForward(double /*p0*/, double p1, bool /*entering*/) {
  int loopsEnded = 0;
  if (duration <= kTimeEpsilon) {
    // Only callbacks and zero-length parts: every loop runs them at once.
    while (loopsDone < std::max(loops, 1)) {
      if (needRewind_) RewindContent();
      PlayCycle(0.0, 0.0);
      if (killed) return loopsEnded;
      ++loopsDone;
      ++loopsEnded;
      needRewind_ = true;
    }
    return loopsEnded;
  }
  for (;;) {
    if (loops > 0 && loopsDone >= loops) break;
    const int loop = loopsDone;
    if (needRewind_) RewindContent();
    double c = p1 - static_cast<double>(loop) * duration;
    if (c >= duration - kTimeEpsilon) c = duration;
    c = std::max(c, 0.0);
    if (loopType == LoopType::Yoyo && loop % 2 == 1) {
      // Backwards: rebuild the values from the start up to the mirrored time, silently, so the
      // parts (which only move forwards) show exactly what they showed at that time.
      const double mirrored = duration - c;
      SilentScope silent;
      RewindContent();
      PlayCycle(0.0, mirrored);
      ipos_ = mirrored;
    } else {
      PlayCycle(ipos_, c);
      ipos_ = c;
    }
    if (killed) return loopsEnded;
    if (c < duration) break;
    ++loopsDone;
    ++loopsEnded;
    // A forward loop starts from the beginning; a backward one from where the last one ended.
    needRewind_ = !(loopType == LoopType::Yoyo && loopsDone % 2 == 1);
    if (loops > 0 && loopsDone >= loops) break;
    if (p1 - static_cast<double>(loopsDone) * duration <= kTimeEpsilon) break;  // on the seam: next step
  }
  return loopsEnded;
}

void SequenceNode::PlayCycle(double a, double b) {
  // Cut the move at every event inside it, so that a part ending at t is done before anything
  // placed after t starts, and a part starting at t sees the values written before t.
  std::vector<double> cuts{a};
  auto cut = [&](double t) {
    if (t > a + kTimeEpsilon && t < b - kTimeEpsilon) cuts.push_back(t);
  };
  for (const auto& part : parts_) {
    if (part.start > b + kTimeEpsilon) break;
    if (part.node) {
      cut(part.start + part.node->delay);
      cut(part.start + part.length);
    } else {
      cut(part.start);
    }
  }
  cuts.push_back(b);
  std::sort(cuts.begin(), cuts.end());

  for (const double e : cuts) {
    for (auto& part : parts_) {
      if (part.start > e + kTimeEpsilon) break;
      if (part.done) continue;
      if (!part.node) {
        part.done = true;
        Fire(part.callback);
        if (killed) return;
        continue;
      }
      TweenNode& child = *part.node;
      if (child.killed) continue;
      if (child.TargetGone()) {  // its object is gone: it dies, the rest plays on
        KillNode(child);
        if (killed) return;
        continue;
      }
      const double end = part.start + part.length;
      // A part moves at the ends of this move and at its own play start and end.
      if (!Near(e, a) && !Near(e, b) && !Near(e, part.start + child.delay) && !Near(e, end)) continue;
      const double local = Near(e, end) ? part.length : std::clamp(e - part.start, 0.0, part.length);
      child.AdvanceTo(local);
      if (killed) return;
      if (child.completed) part.done = true;
    }
  }
}

void SequenceNode::RewindContent() {
  // Last part first, so that where parts write the same value the earliest start value wins.
  for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
    if (it->node) it->node->Rewind();
    it->done = false;
  }
  ipos_ = 0.0;
  needRewind_ = false;
}

void SequenceNode::MarkParts(std::vector<std::shared_ptr<TweenNode>>& killedNodes) {
  for (auto& part : parts_)
    if (part.node) part.node->MarkKilled(killedNodes);
}

void SequenceNode::Release() {
  TweenNode::Release();
  for (auto& part : parts_) {
    part.callback.reset();
    if (part.node) part.node->Release();
  }
}

}  // namespace platform::detail
