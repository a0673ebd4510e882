// SPDX-License-Identifier: MIT
// Cost of one frame of a scene with many components: every one updating, and a scene where
// only one component in ten has per-frame work (the rest only react to their life cycle, as
// most of a level's components do).
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

class Spinner : public platform::Component {
 protected:
  void Update() override {
    angle_ += 90.f * platform::Time::DeltaTime();
    GetTransform().SetLocalEulerAngles({0.f, std::fmod(angle_, 360.f), 0.f});
  }
  void LateUpdate() override { sum_ += GetTransform().Position().x; }

 private:
  float angle_ = 0.f;
  float sum_ = 0.f;
};

/// Has no per-frame hooks: it only counts its enable notices.
class Marker : public platform::Component {
 protected:
  void OnEnable() override { ++enabled_; }

 private:
  int enabled_ = 0;
};

void BM_EngineStep(benchmark::State& state) {
  platform::Engine engine;
  auto& scene = engine.CreateScene("Bench");
  const auto count = static_cast<int>(state.range(0));
  const auto updating = static_cast<int>(state.range(1));
  for (int i = 0; i < count; ++i) {
    auto& go = scene.CreateGameObject("component");
    go.GetTransform().SetPosition({static_cast<float>(i), 0.f, 0.f});
    if (updating == count || i % (count / updating) == 0)
      go.AddComponent<Spinner>();
    else
      go.AddComponent<Marker>();
  }
  engine.Step(1.f / 60.f);  // let every component start
  for (auto _ : state) engine.Step(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

// {components, of which updating}
BENCHMARK(BM_EngineStep)->Args({1000, 1000})->Args({1000, 100})->Unit(benchmark::kMicrosecond);
