// SPDX-License-Identifier: MIT
#include "platform/Tween.h"

#include <cmath>

#include "SequenceNode.h"
#include "TweenNode.h"
#include "Tweener.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/TweenRunner.h"

namespace platform {
namespace {

// A value of a transform, read and written through a handle so that a destroyed transform is
// never touched.
template <class T, class Get, class Set>
detail::TweenOps TransformOps(Transform& transform, Get get, Set set, T end) {
  // Both closures below copy this handle, because they outlive the call and the reference passed
  // in.
  Ref<Transform> ref(&transform);
  return detail::MakeValueOps<T>(
      [ref, get]() -> T {
        const Transform* t = ref.Get();
        // The default value only satisfies the return type: with the transform gone, the setter
        // writes nothing.
        return t ? get(*t) : T{};
      },
      [ref, set](T v) {
        if (Transform* t = ref.Get()) set(*t, v);
      },
      end);
}

// The angle difference taken the shorter way round, in (-180, 180].
float ShortestDegrees(float d) {
  // fmod keeps the sign of d, so the result lies between -360 and 360 and one correction is
  // enough: 350 becomes -10, -190 becomes 170, and -180 becomes 180.
  d = std::fmod(d, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

// Interpolates the three angles independently instead of as one rotation. The closures share one
// State: startup fills start and end, and apply and distance read them, so startup has to run
// first.
detail::TweenOps EulerOps(Transform& transform, const glm::vec3& endArg, bool local, RotateMode mode) {
  struct State {
    Ref<Transform> ref;
    glm::vec3 endArg, start{0.f}, end{0.f};
    bool local;
    RotateMode mode;
  };
  auto s = std::make_shared<State>(State{Ref<Transform>(&transform), endArg, {}, {}, local, mode});
  detail::TweenOps ops;
  ops.startup = [s](bool relative) {
    const Transform* t = s->ref.Get();
    if (!t) return;
    s->start = s->local ? t->LocalEulerAngles() : t->EulerAngles();
    s->end = relative ? s->start + s->endArg : s->endArg;
    // Rewrites the end relative to the start: from 350 to 10 the difference of -340 becomes 20, so
    // the end is 370 and the tween turns 20 degrees forwards. A relative end is left alone because
    // its offset is meant in full, even beyond 180.
    if (s->mode == RotateMode::Fast && !relative)
      for (int i = 0; i < 3; ++i) s->end[i] = s->start[i] + ShortestDegrees(s->end[i] - s->start[i]);
  };
  ops.apply = [s](float eased, int loop) {
    Transform* t = s->ref.Get();
    if (!t) return;
    glm::vec3 v = TweenTraits<glm::vec3>::Lerp(s->start, s->end, eased);
    // Shifts by whole differences for incremental loops: from 0 to 90 with loop 2 and eased 0.5
    // this gives 45 + 180 = 225.
    if (loop != 0) v += (s->end - s->start) * static_cast<float>(loop);
    if (s->local)
      t->SetLocalEulerAngles(v);
    else
      t->SetEulerAngles(v);
  };
  // The length of the angle difference vector, so a speed-based tween counts degrees over the
  // three axes together: differences of 30, 40 and 0 give 50.
  ops.distance = [s] { return static_cast<double>(glm::length(s->end - s->start)); };
  return ops;
}

}  // namespace

// ---- Creation -------------------------------------------------------------------------------

Tween Tween::Make(detail::TweenOps ops, float duration) {
  // Every creation function in this file ends up here, so the defaults and the registration with
  // the runner are handled in one place.
  TweenRunner& runner = TweenRunner::Current();
  auto node = std::make_shared<detail::Tweener>(std::move(ops));
  node->duration = detail::ValidTime(duration, "duration");
  const TweenDefaults& d = runner.Defaults();
  node->ease = d.ease;
  node->loopType = d.loopType;
  node->clock = d.clock;
  node->autoKill = d.autoKill;
  // The runner gets the node before the move on the next line empties the local pointer.
  runner.Add(node);
  return Tween(std::move(node));
}

// Uses its own ops instead of a Color tween so that only alpha is driven; the other channels are
// never stored.
Tween Tween::Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration) {
  struct State {
    std::function<Color()> get;
    std::function<void(Color)> set;
    float endArg, start = 0.f, end = 0.f;
  };
  auto s = std::make_shared<State>(State{std::move(getter), std::move(setter), alpha});
  detail::TweenOps ops;
  ops.startup = [s](bool relative) {
    s->start = s->get().a;
    s->end = relative ? s->start + s->endArg : s->endArg;
  };
  ops.apply = [s](float eased, int loop) {
    // Reads the colour again at each write, so changes made to red, green or blue while the fade
    // runs are kept.
    Color c = s->get();
    // The loop term is zero when loop is 0. From 0.2 to 0.6 with loop 1 and eased 0.5 this gives
    // 0.4 + 0.4 = 0.8; the result is not clamped.
    c.a = TweenTraits<float>::Lerp(s->start, s->end, eased) + (s->end - s->start) * static_cast<float>(loop);
    s->set(c);
  };
  ops.distance = [s] { return std::fabs(static_cast<double>(s->end) - s->start); };
  return Make(std::move(ops), duration);
}

Tween Tween::DelayedCall(float delay, Callback callback, Clock clock) {
  // The wait is the tween's duration, not its delay, and the empty ops mean that no value is read
  // or written.
  Tween t = Make(detail::TweenOps{}, static_cast<float>(detail::ValidTime(delay, "delay")));
  // The callback sits in the step slot, so a caller can still set OnComplete on the returned tween
  // without losing it. Calling OnStepComplete on that tween would replace it.
  t.SetEase(Ease::Linear).SetUpdate(clock).OnStepComplete(std::move(callback));
  return t;
}

// The start position is read when the tween first plays, not here, so moves made in between are
// respected. Setting the target lets KillByTarget find the tween by its transform.
Tween Tween::Move(Transform& transform, const glm::vec3& position, float duration) {
  return Make(TransformOps<glm::vec3>(
                  transform, [](const Transform& t) { return t.Position(); },
                  [](Transform& t, glm::vec3 v) { t.SetPosition(v); }, position),
              duration)
      .SetTarget(transform);
}

Tween Tween::LocalMove(Transform& transform, const glm::vec3& position, float duration) {
  return Make(TransformOps<glm::vec3>(
                  transform, [](const Transform& t) { return t.LocalPosition(); },
                  [](Transform& t, glm::vec3 v) { t.SetLocalPosition(v); }, position),
              duration)
      .SetTarget(transform);
}

namespace {
template <int Axis>
detail::TweenOps AxisOps(Transform& transform, float value, bool local) {
  // Axis is a template argument, so the component is fixed at compile time, while local picks the
  // space at run time. The getter and the setter must use the same space, or the start value would
  // not match what is written.
  return TransformOps<float>(
      transform, [local](const Transform& t) { return (local ? t.LocalPosition() : t.Position())[Axis]; },
      [local](Transform& t, float v) {
        // Fetches the whole position at each write and replaces one component, so tweens on
        // different axes of the same transform can run side by side. A full Move writes all three
        // components and would override them.
        glm::vec3 p = local ? t.LocalPosition() : t.Position();
        p[Axis] = v;
        if (local)
          t.SetLocalPosition(p);
        else
          t.SetPosition(p);
      },
      value);
}
}  // namespace

Tween Tween::MoveX(Transform& t, float x, float duration) {
  return Make(AxisOps<0>(t, x, false), duration).SetTarget(t);
}
Tween Tween::MoveY(Transform& t, float y, float duration) {
  return Make(AxisOps<1>(t, y, false), duration).SetTarget(t);
}
Tween Tween::MoveZ(Transform& t, float z, float duration) {
  return Make(AxisOps<2>(t, z, false), duration).SetTarget(t);
}
Tween Tween::LocalMoveX(Transform& t, float x, float duration) {
  return Make(AxisOps<0>(t, x, true), duration).SetTarget(t);
}
Tween Tween::LocalMoveY(Transform& t, float y, float duration) {
  return Make(AxisOps<1>(t, y, true), duration).SetTarget(t);
}
Tween Tween::LocalMoveZ(Transform& t, float z, float duration) {
  return Make(AxisOps<2>(t, z, true), duration).SetTarget(t);
}

Tween Tween::Scale(Transform& transform, const glm::vec3& scale, float duration) {
  return Make(TransformOps<glm::vec3>(
                  transform, [](const Transform& t) { return t.LocalScale(); },
                  [](Transform& t, glm::vec3 v) { t.SetLocalScale(v); }, scale),
              duration)
      .SetTarget(transform);
}

// Only the end is uniform. Each axis starts from its own current scale, so (1, 2, 3) towards 2
// changes x and z and leaves y as it is.
Tween Tween::Scale(Transform& transform, float uniformScale, float duration) {
  return Scale(transform, glm::vec3(uniformScale), duration);
}

// The mode only matters for absolute angles; after SetRelative(true) both modes add the given
// angles in full.
Tween Tween::Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
  return Make(EulerOps(transform, eulerDegrees, false, mode), duration).SetTarget(transform);
}

Tween Tween::LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
  return Make(EulerOps(transform, eulerDegrees, true, mode), duration).SetTarget(transform);
}

// Follows the quaternion traits, so it takes the shortest way and cannot make a turn of more than
// 180 degrees; for whole turns use Rotate with FastBeyond360.
Tween Tween::RotateQuaternion(Transform& transform, const glm::quat& rotation, float duration) {
  return Make(TransformOps<glm::quat>(
                  transform, [](const Transform& t) { return t.Rotation(); },
                  [](Transform& t, glm::quat v) { t.SetRotation(v); }, rotation),
              duration)
      .SetTarget(transform);
}

Tween Tween::LocalRotateQuaternion(Transform& transform, const glm::quat& rotation, float duration) {
  return Make(TransformOps<glm::quat>(
                  transform, [](const Transform& t) { return t.LocalRotation(); },
                  [](Transform& t, glm::quat v) { t.SetLocalRotation(v); }, rotation),
              duration)
      .SetTarget(transform);
}

// ---- Access checks --------------------------------------------------------------------------

detail::TweenNode* Tween::Alive() const { return node_ && !node_->killed ? node_.get() : nullptr; }

// Gate for the playback controls. An empty or killed handle gives null silently, while a part of a
// sequence also logs a warning, since moving it alone would put it out of step with its timeline.
detail::TweenNode* Tween::Controllable(const char* what) const {
  detail::TweenNode* n = Alive();
  if (n && n->parent) {
    Log::Warning("Tween: {} is ignored on a tween inside a sequence (the sequence drives it)", what);
    return nullptr;
  }
  return n;
}

// Stricter gate, for options that shape the timeline. A sequence stores a part's length when the
// part is placed, so a later change of delay or loops would no longer match it.
detail::TweenNode* Tween::Configurable(const char* what) const {
  detail::TweenNode* n = Alive();
  if (n && (n->parent || n->HasStarted())) {
    Log::Warning("Tween: {} is ignored once the tween has started or joined a sequence", what);
    return nullptr;
  }
  return n;
}

// ---- Options --------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
  if (auto* n = Alive()) {
    if (n->IsSequence()) Log::Warning("Tween: SetEase has no effect on a sequence (its parts carry the eases)");
    // Stored even for a sequence, after the warning. Ease and curve can be changed while the tween
    // plays, since only Alive is checked.
    n->ease = ease;
    // Drops an earlier custom curve, so that the named ease is the only choice left.
    n->customEase = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(EaseFunction curve) {
  if (auto* n = Alive()) {
    if (n->IsSequence()) Log::Warning("Tween: SetEase has no effect on a sequence (its parts carry the eases)");
    n->customEase = std::move(curve);
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto* n = Configurable("SetDelay")) n->delay = detail::ValidTime(seconds, "delay");
  return *this;
}

Tween& Tween::SetLoops(int loops) {
  // Any negative count is stored as -1, meaning endless, and 0 is raised to 1: -5 becomes -1, 0
  // becomes 1, and 3 stays 3.
  if (auto* n = Configurable("SetLoops")) n->loops = loops < 0 ? -1 : std::max(loops, 1);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* n = Configurable("SetLoops")) {
    n->loops = loops < 0 ? -1 : std::max(loops, 1);
    n->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto* n = Configurable("SetRelative")) n->relative = relative;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  // A sequence silently stays time-based, since it has no start and end value to measure a
  // distance between.
  if (auto* n = Configurable("SetSpeedBased")) n->speedBased = speedBased && !n->IsSequence();
  return *this;
}

Tween& Tween::SetId(TweenId id) {
  if (auto* n = Alive()) n->id = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(const Object& target) {
  if (auto* n = Alive()) n->target = TweenId(target);
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (auto* n = Alive()) n->target = TweenId(target);
  return *this;
}

Tween& Tween::SetUpdate(Clock clock) {
  // Changes only the clock; the update type set earlier stays. The overload below sets both.
  if (auto* n = Alive()) n->clock = clock;
  return *this;
}

Tween& Tween::SetUpdate(UpdateType type, Clock clock) {
  if (auto* n = Alive()) {
    n->update = type;
    n->clock = clock;
  }
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  if (auto* n = Alive()) {
    // Zero is accepted. NaN and infinity fail isfinite, and a refused scale leaves the previous
    // one in force.
    if (std::isfinite(scale) && scale >= 0.f)
      n->timeScale = scale;
    else
      Log::Warning("Tween: time scale {} refused (it must be finite and not negative)", scale);
  }
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto* n = Alive()) n->autoKill = autoKill;
  return *this;
}

// ---- Callbacks ------------------------------------------------------------------------------

Tween& Tween::OnStart(Callback callback) {
  // There is one slot for this event, so a second call replaces the first callback. OnUpdate,
  // OnStepComplete and OnKill work the same way.
  if (auto* n = Alive()) n->onStart = detail::WrapCallback(std::move(callback));
  return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
  if (auto* n = Alive()) n->onUpdate = detail::WrapCallback(std::move(callback));
  return *this;
}

Tween& Tween::OnStepComplete(Callback callback) {
  if (auto* n = Alive()) n->onStepComplete = detail::WrapCallback(std::move(callback));
  return *this;
}

Tween& Tween::OnComplete(Callback callback) {
  if (auto* n = Alive()) {
    // Replaces the whole list, including handlers added with AddOnComplete, whose ids then no
    // longer match anything. An empty callback therefore just clears the list.
    n->onComplete.clear();
    if (callback) n->onComplete.emplace_back(n->nextHandlerId++, detail::WrapCallback(std::move(callback)));
  }
  return *this;
}

Tween& Tween::OnKill(Callback callback) {
  if (auto* n = Alive()) n->onKill = detail::WrapCallback(std::move(callback));
  return *this;
}

SubscriptionId Tween::AddOnComplete(Callback callback) {
  auto* n = Alive();
  // 0 means that nothing was added; RemoveOnComplete refuses it, so the result can be passed on
  // unchecked.
  if (!n || !callback) return 0;
  // OnComplete draws from the same counter, and a removed id is not handed out again, so an old id
  // cannot remove a newer handler.
  const SubscriptionId id = n->nextHandlerId++;
  n->onComplete.emplace_back(id, detail::WrapCallback(std::move(callback)));
  return id;
}

bool Tween::RemoveOnComplete(SubscriptionId id) {
  auto* n = Alive();
  if (!n || id == 0) return false;
  for (auto it = n->onComplete.begin(); it != n->onComplete.end(); ++it)
    if (it->first == id) {
      // Erasing invalidates the iterator, so the function returns at once; ids are unique, so
      // there is no second match to look for.
      n->onComplete.erase(it);
      return true;
    }
  return false;
}

// ---- Control --------------------------------------------------------------------------------

void Tween::Pause() {
  if (auto* n = Controllable("Pause")) n->paused = true;
}

void Tween::Play() {
  if (auto* n = Controllable("Play")) n->paused = false;
}

void Tween::Restart() {
  // A killed tween cannot be restarted. With the default auto-kill a tween is killed on
  // completion, so SetAutoKill(false) is needed to play it again.
  if (Controllable("Restart")) detail::RestartNode(*node_);
}

void Tween::Complete() {
  if (Controllable("Complete")) detail::CompleteNode(*node_);
}

void Tween::Kill(bool complete) {
  // A part cannot be killed on its own once it is in a sequence; the sequence has to be killed
  // instead.
  if (Controllable("Kill")) detail::RequestKill(*node_, complete);
}

// ---- State ----------------------------------------------------------------------------------

bool Tween::IsActive() const { return Alive() != nullptr; }

bool Tween::IsPlaying() const {
  const auto* n = Alive();
  // Looks only at the tween's own flags, so a tween still waiting out its delay counts as playing.
  return n && !n->paused && !n->completed;
}

// Reads the node without the Alive check, so it stays true after a completed tween has been
// auto-killed.
bool Tween::IsComplete() const { return node_ && node_->completed; }

float Tween::Elapsed() const {
  if (!node_) return 0.f;
  // pos counts from the start of the delay. With a delay of 2, a pos of 0.5 gives 0 and a pos of 3
  // gives 1.
  return static_cast<float>(std::max(node_->pos - node_->delay, 0.0));
}

float Tween::Duration(bool includeLoops) const {
  if (!node_) return 0.f;
  if (!includeLoops) return static_cast<float>(node_->duration);
  // The delay is not included. A duration of 2 with 3 loops gives 6, and endless loops give
  // infinity.
  return node_->loops < 0 ? INFINITY : static_cast<float>(node_->duration * node_->loops);
}

int Tween::CompletedLoops() const { return node_ ? node_->loopsDone : 0; }

const TweenId& Tween::Id() const {
  // Being static, it outlives the call, so an empty handle can return a reference too. Otherwise
  // the reference points into the node and is valid only as long as the node lives.
  static const TweenId none;
  return node_ ? node_->id : none;
}

float Tween::TimeScale() const { return node_ ? static_cast<float>(node_->timeScale) : 1.f; }

// ---- Runner-wide ----------------------------------------------------------------------------

int Tween::KillById(const TweenId& id, bool complete) {
  // Find may give null, unlike Current, which creation uses as a reference. Without a runner there
  // is nothing to act on, so this and the functions below return zero, false or an empty list.
  auto* r = TweenRunner::Find();
  return r ? r->KillById(id, complete) : 0;
}

int Tween::KillByTarget(const TweenId& target, bool complete) {
  auto* r = TweenRunner::Find();
  return r ? r->KillByTarget(target, complete) : 0;
}

int Tween::KillAll(bool complete) {
  auto* r = TweenRunner::Find();
  return r ? r->KillAll(complete) : 0;
}

std::vector<Tween> Tween::ById(const TweenId& id) {
  auto* r = TweenRunner::Find();
  return r ? r->ById(id) : std::vector<Tween>{};
}

bool Tween::IsTweening(const TweenId& idOrTarget) {
  auto* r = TweenRunner::Find();
  return r && r->IsTweening(idOrTarget);
}

std::size_t Tween::ActiveCount() {
  auto* r = TweenRunner::Find();
  return r ? r->ActiveCount() : 0;
}

}  // namespace platform
