// SPDX-License-Identifier: MIT
// Cost of a frame of many characters animated by the game's character controller (six parts,
// cross-fades between idle and run every half second), and the heap allocations such a frame
// makes once every animator has played each of its states: the counter "allocs" is per
// iteration and should stay 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Transform.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Every allocation of the program is counted here (kept out of line, so that the compiler does
// not pair an inlined malloc with a delete it cannot see through).
[[gnu::noinline]] void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class Quiet : public platform::StateMachineBehaviour {};

std::vector<platform::Animator*> MakeCharacters(platform::Scene& scene, int count) {
  platform::StateMachineBehaviours::Register<Quiet>("AttackFinishedAnimatorBehavior");
  platform::StateMachineBehaviours::Register<Quiet>("AnimatorBehaviours.HitReactionAnimatorBehaviour");
  std::vector<platform::Animator*> animators;
  for (int i = 0; i < count; ++i) {
    auto& root = scene.CreateGameObject("Npc");
    for (const char* part : {"Torso", "Head", "ArmL", "ArmR", "LegL", "LegR"})
      scene.CreateGameObject(part).GetTransform().SetParent(&root.GetTransform(), false);
    auto& animator = root.AddComponent<platform::Animator>();
    animator.SetControllerPath("Animators/Npc.controller.json");
    animators.push_back(&animator);
  }
  return animators;
}

// Half a second running, half standing; every animator through each of its states once first.
void Drive(platform::Engine& engine, const std::vector<platform::Animator*>& animators, int frame) {
  const bool running = (frame / 30) % 2 == 1;
  for (auto* a : animators) a->SetBool("IsRunning", running);
  engine.Step(1.f / 60.f);
}

void WarmUp(platform::Engine& engine, const std::vector<platform::Animator*>& animators) {
  for (int variant : {1, 2}) {
    for (auto* a : animators) {
      a->SetInteger("AttackActionType", variant);
      a->SetTrigger("PerformAttack");
    }
    engine.RunFrames(90, 1.f / 60.f);
  }
  for (auto* a : animators) a->SetTrigger("PreformHitReaction");
  engine.RunFrames(60, 1.f / 60.f);
  for (int frame = 0; frame < 120; ++frame) Drive(engine, animators, frame);
}

void BM_AnimatedCharactersFrame(benchmark::State& state) {
  platform::Engine engine;
  auto& scene = engine.CreateScene("Bench");
  const auto animators = MakeCharacters(scene, static_cast<int>(state.range(0)));
  WarmUp(engine, animators);
  // What a frame with a hook in the Update phase allocates in the engine itself (the list of
  // the phase's hooks), so that only the animators' own allocations count.
  for (auto* a : animators) a->SetEnabled(false);
  const platform::HookId hook = engine.AddFrameHook(platform::FramePhase::Update, [] {});
  const long before = g_allocations.load();
  engine.Step(1.f / 60.f);
  const long engineAlone = g_allocations.load() - before;
  engine.RemoveFrameHook(hook);
  for (auto* a : animators) a->SetEnabled(true);
  engine.RunFrames(2, 1.f / 60.f);

  int frame = 0;
  long allocations = 0;
  for (auto _ : state) {
    const long start = g_allocations.load();
    Drive(engine, animators, frame++);
    allocations += g_allocations.load() - start - engineAlone;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

}  // namespace

// {characters}
BENCHMARK(BM_AnimatedCharactersFrame)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
