// SPDX-License-Identifier: MIT
#include "platform/Sequence.h"

#include <algorithm>

#include "SequenceNode.h"
#include "platform/Log.h"
#include "platform/TweenRunner.h"

namespace platform {
namespace {

// Builds a sequence's timeline while it is still open for changes. Append, Join and Insert go
// through Place, which checks the part, takes it over from the runner and records it in the
// sequence's node; intervals and callbacks go to the node directly. Two values steer placement:
// duration, where the next Append starts, and lastInsert, where Join starts. A refused call
// changes nothing and still returns the sequence, so a chain of calls goes on.
enum Where { kAppend, kJoin, kInsert };

// The sequence node while parts may still be placed: alive, not started, not inside another.
detail::SequenceNode* Building(const std::shared_ptr<detail::TweenNode>& node, const char* what) {
  if (!node || node->killed || node->parent || node->HasStarted()) {
    Log::Warning(
        "Sequence: {} is ignored: parts can only be added to a live sequence that has not started "
        "and is not inside another sequence",
        what);
    return nullptr;
  }
  return static_cast<detail::SequenceNode*>(node.get());
}

// Walks from the sequence up through its parents. Building has already refused a nested sequence,
// so from Place this catches s.Append(s).
bool Contains(const detail::TweenNode& part, const detail::TweenNode* sequence) {
  for (const detail::TweenNode* s = sequence; s; s = s->parent)
    if (s == &part) return true;
  return false;
}

}  // namespace

Sequence Sequence::Create() {
  TweenRunner& runner = TweenRunner::Current();
  auto node = std::make_shared<detail::SequenceNode>();
  const TweenDefaults& d = runner.Defaults();
  node->ease = Ease::Linear;  // a sequence's time runs straight; its parts carry the eases
  node->loopType = d.loopType;
  node->clock = d.clock;
  node->autoKill = d.autoKill;
  runner.Add(node);
  return Sequence(std::move(node));
}

Sequence& Sequence::Place(const Tween& tween, int where, float atSeconds, const char* what) {
  detail::SequenceNode* seq = Building(node_, what);
  if (!seq) return *this;
  detail::TweenNode* part = tween.node_.get();
  if (!part || part->killed || part->parent || part->HasStarted() || part->completed) {
    Log::Warning(
        "Sequence: {} is ignored: the part must be a live tween that has not started and is in no "
        "other sequence",
        what);
    return *this;
  }
  if (Contains(*part, seq)) {
    Log::Warning("Sequence: {} is ignored: a sequence cannot contain itself", what);
    return *this;
  }
  if (part->loops < 0) {
    Log::Warning("Sequence: a part that loops for ever plays once inside a sequence");
    // Must happen before Total() is read below, since an endless part has no finite length to
    // place.
    part->loops = 1;
  }
  if (part->speedBased) {
    Log::Warning("Sequence: a speed-based part takes its duration as seconds inside a sequence");
    part->speedBased = false;
  }
  part->parent = seq;
  part->inRunner = false;  // the runner drops it; the sequence drives it from now on
  const double length = part->Total();
  double start = 0.0;
  // Example: Append of 2 s starts at 0 and makes duration 2; Join of 3 s also starts at 0 and
  // makes it 3; the next Append starts at 3.
  switch (where) {
    case kAppend:
      start = seq->duration;
      break;
    case kJoin:
      start = seq->lastInsert;
      break;
    default:
      start = detail::ValidTime(atSeconds, "insert time");
      break;
  }
  seq->AddPart(start, tween.node_, nullptr);
  // The larger value is kept, so a short part inserted early does not shorten the sequence.
  seq->duration = std::max(seq->duration, start + length);
  seq->lastInsert = start;
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) { return Place(tween, kAppend, 0.f, "Append"); }
Sequence& Sequence::Join(const Tween& tween) { return Place(tween, kJoin, 0.f, "Join"); }
Sequence& Sequence::Insert(float atSeconds, const Tween& tween) { return Place(tween, kInsert, atSeconds, "Insert"); }

Sequence& Sequence::AppendInterval(float seconds) {
  // Only the end moves. A following Join still lines up with the last placed part, not with the
  // gap.
  if (auto* seq = Building(node_, "AppendInterval")) seq->duration += detail::ValidTime(seconds, "interval");
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* seq = Building(node_, "PrependInterval")) {
    const double s = detail::ValidTime(seconds, "interval");
    // Moves lastInsert along with the parts, so a later Join keeps its alignment; duration has to
    // grow separately.
    seq->ShiftParts(s);
    seq->duration += s;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  // Neither duration nor lastInsert changes, so the next Append starts at this same time and,
  // being added later, is visited after the callback.
  if (auto* seq = Building(node_, "AppendCallback"))
    seq->AddPart(seq->duration, nullptr, detail::WrapCallback(std::move(callback)));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
  if (auto* seq = Building(node_, "InsertCallback")) {
    const double at = detail::ValidTime(atSeconds, "insert time");
    seq->AddPart(at, nullptr, detail::WrapCallback(std::move(callback)));
    // Playback stops at duration, so a callback placed beyond the end has to extend it to be
    // reached.
    seq->duration = std::max(seq->duration, at);
  }
  return *this;
}

}  // namespace platform
