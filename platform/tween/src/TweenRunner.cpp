// SPDX-License-Identifier: MIT
#include "platform/TweenRunner.h"

#include <algorithm>

#include "TweenNode.h"
#include "platform/Time.h"

namespace platform {
namespace {
TweenRunner* g_runner = nullptr;
// Fixed-update tweens run after the container's fixed ticks and before the physics step.
constexpr int kFixedHookOrder = 1000;
}  // namespace

TweenRunner& TweenRunner::Current() {
  Engine& engine = Engine::Current();
  if (g_runner) return *g_runner;
  // The engine's hooks own the runner, so it is destroyed when the engine clears its hooks.
  std::shared_ptr<TweenRunner> runner(new TweenRunner(engine));
  engine.AddFrameHook(FramePhase::Tweens, [runner] { runner->Update(UpdateType::Normal); });
  engine.AddFrameHook(
      FramePhase::FixedUpdate, [runner] { runner->Update(UpdateType::Fixed); }, kFixedHookOrder);
  g_runner = runner.get();
  return *g_runner;
}

TweenRunner* TweenRunner::Find() { return Engine::Exists() ? g_runner : nullptr; }

TweenRunner::TweenRunner(Engine& engine) : engine_(engine) {}

TweenRunner::~TweenRunner() {
  if (g_runner == this) g_runner = nullptr;
  // The engine is going away: tweens die without callbacks (nothing they could touch is left).
  std::vector<std::shared_ptr<detail::TweenNode>> dead;
  for (auto& node : tweens_) node->MarkKilled(dead);
  for (auto& node : dead) node->Release();
  tweens_.clear();
}

void TweenRunner::Add(std::shared_ptr<detail::TweenNode> node) {
  node->inRunner = true;
  tweens_.push_back(std::move(node));
}

void TweenRunner::Update(UpdateType type) {
  if (updating_) return;
  updating_ = true;
  // The tweens alive when the step began; those made meanwhile take their first step next frame.
  const auto snapshot = tweens_;
  for (const auto& node : snapshot) {
    if (node->killed || !node->inRunner || node->paused || node->completed || node->update != type) continue;
    if (node->TargetGone()) {
      detail::KillNode(*node);
      continue;
    }
    double dt = 0.0;
    if (type == UpdateType::Fixed)
      dt = Time::FixedDeltaTime();
    else
      dt = Time::DeltaTime(node->clock);
    detail::StepNode(*node, dt * node->timeScale);
  }
  updating_ = false;
  std::erase_if(tweens_, [](const auto& node) { return node->killed || !node->inRunner; });
}

std::vector<std::shared_ptr<detail::TweenNode>> TweenRunner::Live() const {
  std::vector<std::shared_ptr<detail::TweenNode>> live;
  for (const auto& node : tweens_)
    if (!node->killed && node->inRunner) live.push_back(node);
  return live;
}

std::size_t TweenRunner::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& n) { return !n->killed && n->inRunner; }));
}

template <class Match>
int TweenRunner::KillWhere(Match&& match, bool complete) {
  // Chosen first, then killed: a kill notice may make or kill tweens.
  std::vector<std::shared_ptr<detail::TweenNode>> chosen;
  for (auto& node : Live())
    if (match(*node)) chosen.push_back(std::move(node));
  for (auto& node : chosen) detail::RequestKill(*node, complete);
  return static_cast<int>(chosen.size());
}

int TweenRunner::KillById(const TweenId& id, bool complete) {
  if (id.IsNone()) return 0;
  return KillWhere([&](const detail::TweenNode& n) { return n.id == id; }, complete);
}

int TweenRunner::KillByTarget(const TweenId& target, bool complete) {
  if (target.IsNone()) return 0;
  return KillWhere([&](const detail::TweenNode& n) { return n.target == target || n.id == target; }, complete);
}

int TweenRunner::KillAll(bool complete) {
  return KillWhere([](const detail::TweenNode&) { return true; }, complete);
}

std::vector<Tween> TweenRunner::ById(const TweenId& id) const {
  std::vector<Tween> out;
  if (id.IsNone()) return out;
  for (auto& node : Live())
    if (node->id == id) out.push_back(Tween(node));
  return out;
}

bool TweenRunner::IsTweening(const TweenId& idOrTarget) const {
  if (idOrTarget.IsNone()) return false;
  for (const auto& node : tweens_)
    if (!node->killed && node->inRunner && (node->id == idOrTarget || node->target == idOrTarget)) return true;
  return false;
}

}  // namespace platform
