// SPDX-License-Identifier: MIT
// The victory effect through the real engine: the installer finds the scene's view, the
// controller plays its particle systems, and stopping clears them.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/Game/Vfx/EffectView.h"
#include "gameplay/Game/Vfx/RootVfxController.h"
#include "gameplay/Game/Vfx/RootVfxInstaller.h"
#include "gameplay/Game/Vfx/RootVfxView.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/SceneContext.h"
#include "platform/Transform.h"
#include "test_support/EngineFixture.h"

using Game::Vfx::EffectView;
using Game::Vfx::RootVfxController;
using Game::Vfx::RootVfxView;
using platform::ParticleSystem;

namespace {

// Builds a small scene in code and drives the controller that the context's container hands out.
// SetUp puts an effect with two particle systems under one view object and runs the context last,
// when the view is complete. One test follows a play and stop cycle and checks where the effect is
// placed; the other destroys parts of the scene between calls. The raw pointers are borrowed from
// the scene, so they must not be used once their objects are destroyed.
class RootVfxControllerTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::Scene& scene = engine().ActiveScene();
    context_ = &scene.CreateGameObject("SceneContext").AddComponent<platform::SceneContext>();
    context_->AddInstaller<Game::Vfx::RootVfxInstaller>();

    auto& root = scene.CreateGameObject("RootVfx");
    view_ = &root.AddComponent<RootVfxView>();
    auto& victory = scene.CreateGameObject("VictoryEffect");
    victory.GetTransform().SetParent(&root.GetTransform());
    for (const char* name : {"Confetti", "Sparks"}) {
      auto& object = scene.CreateGameObject(name);
      object.GetTransform().SetParent(&victory.GetTransform());
      object.SetActive(false);  // so that it is set up before it is first enabled
      auto& system = object.AddComponent<ParticleSystem>();
      // A system that started by itself would already be playing when the test checks that nothing
      // plays before PlayVictoryEffect.
      system.Main.playOnAwake = false;
      system.Emission.rateOverTime = 60.f;
      object.SetActive(true);
      systems_.push_back(&system);
    }
    effect_ = &victory.AddComponent<EffectView>();
    // Has to follow the loop above: the systems must already be below this object to be collected.
    effect_->UseParticleSystemsInChildren();
    view_->victoryEffectView = effect_;
    context_->Run();
  }

  RootVfxController& Controller() { return context_->Container().Resolve<RootVfxController>(); }

  platform::SceneContext* context_ = nullptr;
  RootVfxView* view_ = nullptr;
  EffectView* effect_ = nullptr;
  std::vector<ParticleSystem*> systems_;
};

TEST_F(RootVfxControllerTest, PlaysEveryParticleSystemAndStopClearsThem) {
  ASSERT_EQ(effect_->effectView.size(), 2u);
  EXPECT_EQ(&context_->Container().Resolve<RootVfxView>(), view_);
  Frames(5);
  for (auto* system : systems_) EXPECT_FALSE(system->IsPlaying());

  // The level's camera has travelled: the effect starts in front of it.
  auto& eye = engine().ActiveScene().CreateGameObject("PlayerCamera");
  eye.SetTag(platform::Camera::kMainCameraTag);
  eye.AddComponent<platform::Camera>();
  eye.GetTransform().SetPosition(glm::vec3(0, 1.6f, 40));
  Controller().PlayVictoryEffect();
  // With the camera unrotated, the view lands 3 units further along z, 40 + 3 = 43, and takes x
  // and y from the camera.
  EXPECT_EQ(view_->GetTransform().Position(), glm::vec3(0, 1.6f, 43));
  Frames(10);
  for (auto* system : systems_) {
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_GT(system->ParticleCount(), 0);
  }

  Controller().StopVictoryEffect();
  // Checked without a frame in between: stopping must clear live particles at once, not let them
  // fade out.
  for (auto* system : systems_) {
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 0);
  }
  Frames(10);
  for (auto* system : systems_) EXPECT_TRUE(system->IsStopped());
}

TEST_F(RootVfxControllerTest, DoesNothingOnceAParticleSystemOrTheViewIsGone) {
  RootVfxController& controller = Controller();
  platform::Destroy(systems_[0]->GetGameObject());
  // Lets the destruction take effect, so the effect, which collected this system in SetUp, is next
  // played without it.
  Frames(1);
  controller.PlayVictoryEffect();
  Frames(5);
  EXPECT_TRUE(systems_[1]->IsPlaying());

  platform::Destroy(view_->GetGameObject());  // takes the effect with it
  Frames(1);
  // No expectation follows; the test passes if both calls and the next frame get through without
  // the view.
  controller.PlayVictoryEffect();
  controller.StopVictoryEffect();
  Frames(1);
}

}  // namespace
