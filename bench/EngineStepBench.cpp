// SPDX-License-Identifier: MIT
// Cost of one frame of a scene with many updating components.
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

void BM_EngineStep(benchmark::State& state) {
  platform::Engine engine;
  auto& scene = engine.CreateScene("Bench");
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& go = scene.CreateGameObject("spinner");
    go.GetTransform().SetPosition({static_cast<float>(i), 0.f, 0.f});
    go.AddComponent<Spinner>();
  }
  engine.Step(1.f / 60.f);  // let every component start
  for (auto _ : state) engine.Step(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_EngineStep)->Arg(1000)->Unit(benchmark::kMicrosecond);
