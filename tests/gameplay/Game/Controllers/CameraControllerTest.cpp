// SPDX-License-Identifier: MIT
// The level camera through the real engine: shaking and coming back to its pose, turning on the
// unscaled clock, and the kill cam's visibility rule.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "foundation/Signals/ChangeJumpParticleStateSignal.h"
#include "foundation/Signals/PlayerDeathSignal.h"
#include "foundation/Utility/QuaternionExtensions.h"
#include "gameplay/Game/Controllers/CameraController.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/SignalBus.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "test_support/EngineFixture.h"

using Game::Controllers::CameraController;
using platform::Time;
using test_support::kFrame;

namespace {

class CameraControllerTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    bus_.DeclareSignal<Signals::PlayerDeathSignal>();
    bus_.DeclareSignal<Signals::ChangeJumpParticleStateSignal>();
    settings_.cameraShakePattern = platform::AnimationCurve::Constant(0.f, 1.f, 1.f);
    settings_.cameraShakeDuration = 0.5f;
    settings_.killCamFollowTimeSeconds = 10.f;
    auto& object = engine().ActiveScene().CreateGameObject("Camera");
    engineCamera_ = &object.AddComponent<platform::Camera>();
    camera_ = &object.AddComponent<CameraController>();
    camera_->Construct(settings_, bus_);
  }

  platform::GameObject& Box(const char* name, glm::vec3 position, const char* layer) {
    auto& box = engine().ActiveScene().CreateGameObject(name);
    box.GetTransform().SetPosition(position);
    box.SetLayer(platform::LayerMask::NameToLayer(layer));
    box.AddComponent<platform::BoxCollider>();
    return box;
  }

  float Yaw() const { return platform::Transform::QuatToEuler(camera_->GetTransform().Rotation()).y; }

  Game::Settings::PlayerSettings settings_;
  platform::SignalBus bus_;
  platform::Camera* engineCamera_ = nullptr;
  CameraController* camera_ = nullptr;
};

TEST_F(CameraControllerTest, ConstructSetsTheFieldOfViewAndDestroyUnsubscribes) {
  EXPECT_FLOAT_EQ(engineCamera_->FieldOfView(), 90.f);
  auto& particles = engine().ActiveScene().CreateGameObject("Jump").AddComponent<platform::ParticleSystem>();
  camera_->SetJumpParticleSystem(&particles);
  particles.Stop(true, platform::ParticleSystemStopBehavior::StopEmittingAndClear);
  ASSERT_FALSE(particles.IsPlaying());
  // Played on a jump, stopped when it ends, and a second start while it plays stops it.
  for (auto [active, playing] : {std::pair{true, true}, {false, false}, {true, true}, {true, false}}) {
    bus_.Fire(Signals::ChangeJumpParticleStateSignal{.Active = active});
    EXPECT_EQ(particles.IsPlaying(), playing);
  }
  EXPECT_EQ(bus_.SubscriberCount<Signals::PlayerDeathSignal>(), 1u);
  engine().Destroy(camera_->GetGameObject());
  Frames(1);
  EXPECT_EQ(bus_.SubscriberCount<Signals::PlayerDeathSignal>(), 0u);
  EXPECT_EQ(bus_.SubscriberCount<Signals::ChangeJumpParticleStateSignal>(), 0u);
}

// The shake's last offset used to stay on the camera after the shake; it must come back to
// base position + eye offset exactly.
TEST_F(CameraControllerTest, ShakeRunsOnRealTimeAndReturnsExactlyToThePose) {
  const glm::vec3 base(3.f, 0.5f, -2.f);
  camera_->SetPosition(base);
  EXPECT_EQ(camera_->GetTransform().Position(), base + settings_.cameraOffset);
  Time::SetTimeScale(0.1f);  // the shake keeps its real length in slow motion

  bus_.Fire(Signals::PlayerDeathSignal{});
  ASSERT_TRUE(camera_->IsShaking());
  bool moved = false;
  for (int frame = 1; frame < 29; ++frame) {
    Frames(1);
    SCOPED_TRACE(frame);
    const glm::vec3 shift = camera_->ShakeShift();
    EXPECT_LE(std::abs(shift.x), settings_.cameraShakePower);
    EXPECT_LE(std::abs(shift.y), settings_.cameraShakePower);
    EXPECT_EQ(shift.z, 0.f);
    moved = moved || shift != glm::vec3(0.f);
    EXPECT_EQ(camera_->GetTransform().Position(), base + shift + settings_.cameraOffset);
  }
  EXPECT_TRUE(moved);
  Frames(3);  // 0.5 s of real time have passed
  EXPECT_FALSE(camera_->IsShaking());
  EXPECT_EQ(camera_->ShakeShift(), glm::vec3(0.f));
  EXPECT_EQ(camera_->GetTransform().Position(), base + settings_.cameraOffset);
}

TEST_F(CameraControllerTest, OverlappingShakesEndWithTheLongest) {
  camera_->SetPosition({});
  camera_->Shake(0.2f, 0.1f);
  camera_->Shake(0.5f, 0.1f);
  Frames(20);  // the first is over
  EXPECT_TRUE(camera_->IsShaking());
  Frames(12);
  EXPECT_FALSE(camera_->IsShaking());
  EXPECT_EQ(camera_->GetTransform().Position(), settings_.cameraOffset);
}

// Reference values of the damped turn from yaw 0 towards yaw 90 (smooth time 0.2 s, 90 degrees
// per second, steps of 1/60 s), the same at any time scale.
TEST_F(CameraControllerTest, TurnsTowardsTheLookAtPointByTheDampedStep) {
  for (float timeScale : {1.f, 0.1f}) {
    SCOPED_TRACE(timeScale);
    camera_->SetPosition(-settings_.cameraOffset);  // the eye at the origin
    camera_->ForceSetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    Frames(1);
    Time::SetTimeScale(timeScale);
    camera_->SetLookAtPoint(glm::vec3(10.f, 0.f, 0.f));
    for (float expected : {0.219784f, 0.797997f, 1.629107f}) {
      Frames(1);
      EXPECT_NEAR(Yaw(), expected, 2e-3f);
    }
    EXPECT_EQ(camera_->GetTransform().Rotation(), camera_->Rotation());
    // Far along, it settles on the point.
    Frames(120);
    EXPECT_NEAR(Yaw(), 90.f, 0.05f);
    // A new controller starts from rest.
    camera_->SetLookAtPoint(std::nullopt);
    engine().Destroy(*camera_);
    Frames(1);
    camera_ = &engineCamera_->GetGameObject().AddComponent<CameraController>();
    camera_->Construct(settings_, bus_);
  }
}

// From 350 to 10 degrees the short way is +20, and the step is the same as from 0 towards 90
// (both differences exceed the 18 degrees the speed limit allows within the smooth time).
TEST(QuaternionSmoothDamp, TakesTheShortWayRound) {
  glm::vec3 velocity(0.f);
  const glm::quat from = platform::Transform::EulerToQuat({0.f, 350.f, 0.f});
  const glm::quat to = platform::Transform::EulerToQuat({0.f, 10.f, 0.f});
  const glm::quat step = Utility::QuaternionExtensions::SmoothDamp(from, to, velocity, 0.2f, 90.f, 1.f / 60.f);
  EXPECT_NEAR(velocity.y, 25.400312f, 1e-3f);
  EXPECT_NEAR(Utility::QuaternionExtensions::DeltaAngle(350.f, platform::Transform::QuatToEuler(step).y), 0.219784f,
              2e-3f);
}

TEST_F(CameraControllerTest, KillCamKeepsAHiddenTargetForHalfASecond) {
  camera_->SetPosition(-settings_.cameraOffset);
  camera_->SetLookAtPoint(glm::vec3(0.f, 0.f, 10.f));
  auto& target = Box("Target", {0.f, 0.f, 8.f}, "NPC");

  // Seen: the override holds and its time runs down on the real clock.
  camera_->SetLookAtTransform(&target.GetTransform());
  Time::SetTimeScale(0.5f);
  Frames(30);
  EXPECT_EQ(camera_->LookAtOverriden(), &target.GetTransform());
  EXPECT_NEAR(camera_->LookAtOverrideTimeLeft(), 10.f - 0.5f, 1e-4f);

  // Behind a wall: still the target after 0.4 s of game time, given up after 0.5 s.
  Time::SetTimeScale(1.f);
  Box("Wall", {0.f, 0.f, 4.f}, "Default");
  Frames(24);
  EXPECT_EQ(camera_->LookAtOverriden(), &target.GetTransform());
  Frames(8);
  EXPECT_EQ(camera_->LookAtOverriden(), nullptr);
  EXPECT_EQ(camera_->LookAtOverrideTimeLeft(), 0.f);
}

TEST_F(CameraControllerTest, KillCamEndsWhenItsTargetIsDestroyedOrItsTimeRunsOut) {
  camera_->SetPosition(-settings_.cameraOffset);
  camera_->SetLookAtPoint(glm::vec3(0.f, 0.f, 10.f));
  auto& target = Box("Target", {2.f, 0.f, 8.f}, "NPC");
  camera_->SetLookAtTransform(&target.GetTransform());
  Frames(2);
  engine().Destroy(target);
  Frames(2);
  EXPECT_EQ(camera_->LookAtOverriden(), nullptr);

  settings_.killCamFollowTimeSeconds = 0.25f;
  engine().Destroy(*camera_);
  Frames(1);
  camera_ = &engineCamera_->GetGameObject().AddComponent<CameraController>();
  camera_->Construct(settings_, bus_);
  camera_->SetPosition(-settings_.cameraOffset);
  camera_->SetLookAtPoint(glm::vec3(0.f, 0.f, 10.f));
  auto& other = Box("Other", {-2.f, 0.f, 8.f}, "NPC");
  camera_->SetLookAtTransform(&other.GetTransform());
  Frames(14);
  EXPECT_EQ(camera_->LookAtOverriden(), &other.GetTransform());
  EXPECT_NEAR(camera_->LookAtOverrideTimeLeft(), 0.25f - 14 * kFrame, 1e-4f);
  // The frame that uses up the time still looks at the target; the next one lets it go.
  Frames(3);
  EXPECT_EQ(camera_->LookAtOverriden(), nullptr);
}

TEST_F(CameraControllerTest, FollowTargetSlowsTimeAndTrailsOnTheGround) {
  camera_->SetPosition(-settings_.cameraOffset);
  auto& target = Box("Jester", {0.f, 3.f, 20.f}, "NPC");
  camera_->SetFollowTarget(&target.GetTransform());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
  Frames(1);
  const glm::vec3 toTarget = target.GetTransform().Position() - glm::vec3(0.f);
  const float distance = glm::length(toTarget);
  glm::vec3 direction = toTarget / distance;
  direction.y = 0.f;
  const glm::vec3 expected = -settings_.cameraOffset + direction * (distance - CameraController::kFollowTargetDistance);
  EXPECT_NEAR(camera_->CameraPosition().z, expected.z, 1e-4f);
  EXPECT_NEAR(camera_->CameraPosition().y, expected.y, 1e-4f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
}

}  // namespace
