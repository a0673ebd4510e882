// SPDX-License-Identifier: MIT
// The time-scale controller through the real engine: its changes run on the unscaled clock, the
// pause stops time, and each change of state is announced.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "foundation/Signals/SetTimePauseSignal.h"
#include "foundation/Signals/SlowMotionStatusSignal.h"
#include "gameplay/Game/Controllers/CameraController.h"
#include "gameplay/Game/Controllers/TimeScaleController.h"
#include "gameplay/Game/Settings/TimeScaleSettings.h"
#include "platform/DiContainer.h"
#include "platform/Ease.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SignalBus.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "test_support/EngineFixture.h"

using Game::Controllers::CameraController;
using Game::Controllers::INextLookAtPointProvider;
using Game::Controllers::ISlowMotionInitiator;
using Game::Controllers::TimeScaleController;
using Game::Settings::TimeScaleSettings;
using platform::AnimationCurve;
using platform::Time;
using Signals::SlowMotionStatusSignal;
using test_support::kFrame;

namespace Signals {
bool operator==(const SlowMotionStatusSignal& a, const SlowMotionStatusSignal& b) {
  return a.IsEnabled == b.IsEnabled && a.IsPaused == b.IsPaused;
}
void PrintTo(const SlowMotionStatusSignal& s, std::ostream* os) {
  *os << "{IsEnabled " << s.IsEnabled << ", IsPaused " << s.IsPaused << "}";
}
}  // namespace Signals

namespace {

constexpr float kSlowest = 0.25f;
constexpr float kEntry = 0.5f;  // seconds
constexpr float kReturn = 1.f;  // seconds

struct Threat : ISlowMotionInitiator {
  explicit Threat(glm::vec3 p) : position(p) {}
  glm::vec3 LookAtPosition() const override { return position; }
  glm::vec3 position;
};

struct Player : INextLookAtPointProvider {
  glm::vec3 NextLookAtPoint() const override { return {0.f, 0.f, 42.f}; }
};

class TimeScaleControllerTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Entry and return both run linearly from 1 at argument 0 to kSlowest at argument 1.
    settings_.SetTimeScaleToSlowMotion(AnimationCurve::Linear(0.f, 1.f, 1.f, kSlowest));
    settings_.SetTimeScaleToNormalTime(AnimationCurve::Linear(0.f, 1.f, 1.f, kSlowest));
    settings_.SetDurationToSlowMotion(kEntry);
    settings_.SetDurationToNormalTime(kReturn);
    bus_.DeclareSignal<SlowMotionStatusSignal>();
    bus_.DeclareSignal<Signals::SetTimePauseSignal>();
    bus_.Subscribe<SlowMotionStatusSignal>([this](const SlowMotionStatusSignal& s) { statuses_.push_back(s); });
    auto& object = engine().ActiveScene().CreateGameObject("Camera");
    camera_ = &object.AddComponent<CameraController>();
    controller_ = std::make_unique<TimeScaleController>(settings_, *camera_, player_, bus_);
    controller_->Initialize();
  }
  void TearDown() override {
    if (controller_) controller_->Dispose();
    controller_.reset();
    EngineTest::TearDown();
  }

  // The time scale a change reaches after `elapsed` seconds of real time: the tween (default
  // ease) from `from` to `to`, read by the curve at 1 - value.
  static float Expected(float from, float to, float duration, float elapsed) {
    const float t = std::min(1.f, elapsed / duration);
    const float value = from + (to - from) * platform::EvaluateEase(platform::Ease::OutQuad, t);
    return 1.f + (kSlowest - 1.f) * (1.f - value);
  }

  TimeScaleSettings settings_;
  platform::SignalBus bus_;
  Player player_;
  CameraController* camera_ = nullptr;
  std::unique_ptr<TimeScaleController> controller_;
  std::vector<SlowMotionStatusSignal> statuses_;
};

TEST_F(TimeScaleControllerTest, SlowMotionFollowsTheTweenOnTheUnscaledClock) {
  Threat first({1.f, 0.f, 5.f});
  Threat second({-1.f, 0.f, 6.f});
  controller_->AddSlowMotionElement(first);
  EXPECT_EQ(statuses_, (std::vector<SlowMotionStatusSignal>{{true, false}}));
  EXPECT_EQ(camera_->GetLookAtPoint(), first.position);

  // The tween takes its first step in the next frame and ends after kEntry seconds of real time
  // although game time runs slower all along.
  for (int frame = 1; frame <= 30; ++frame) {
    Frames(1);
    SCOPED_TRACE(frame);
    EXPECT_NEAR(Time::TimeScale(), Expected(1.f, 0.f, kEntry, frame * kFrame), 1e-4f);
  }
  EXPECT_FLOAT_EQ(Time::TimeScale(), kSlowest);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), kSlowest * TimeScaleController::kFixedStepAtNormalTime);
  EXPECT_FALSE(controller_->ChangeTimeTween().IsActive());
  EXPECT_LT(Time::GameTime(), Time::UnscaledTime() - 0.15);

  // A second threat keeps the camera on the first one and announces nothing.
  controller_->AddSlowMotionElement(second);
  controller_->RemoveSlowMotionElement(first);
  EXPECT_EQ(camera_->GetLookAtPoint(), second.position);
  EXPECT_EQ(statuses_.size(), 1u);

  // The last one leaving brings time back over kReturn real seconds, the camera to the route.
  controller_->RemoveSlowMotionElement(second);
  EXPECT_EQ(statuses_.back(), (SlowMotionStatusSignal{false, false}));
  EXPECT_EQ(camera_->GetLookAtPoint(), player_.NextLookAtPoint());
  // The return starts from the time scale, kSlowest, and so reads the curve from 1 - kSlowest.
  for (int frame = 1; frame <= 60; ++frame) {
    Frames(1);
    SCOPED_TRACE(frame);
    EXPECT_NEAR(Time::TimeScale(), Expected(kSlowest, 1.f, kReturn, frame * kFrame), 1e-4f);
  }
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
  EXPECT_FALSE(controller_->SlowMotionStarted());
  EXPECT_EQ(statuses_.size(), 2u);
}

// A threat that never slowed time leaves everything as it is: the time scale that something
// else set (the finale's follow camera sets its own slow time), a running slow motion and its
// camera, and it announces nothing.
TEST_F(TimeScaleControllerTest, RemovingAThreatThatIsNotRegisteredChangesNothing) {
  Threat stranger({3.f, 0.f, 3.f});
  camera_->SetLookAtPoint(std::nullopt);
  Time::SetTimeScale(0.2f);
  controller_->RemoveSlowMotionElement(stranger);
  EXPECT_TRUE(statuses_.empty());
  EXPECT_EQ(camera_->GetLookAtPoint(), std::nullopt);
  EXPECT_FALSE(platform::Tween::IsTweening(TimeScaleController::TWEEN_ID));
  Frames(90);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);

  Threat threat({0.f, 0.f, 4.f});
  controller_->AddSlowMotionElement(threat);
  Frames(40);
  ASSERT_FLOAT_EQ(Time::TimeScale(), kSlowest);
  const std::size_t announced = statuses_.size();
  controller_->RemoveSlowMotionElement(stranger);
  EXPECT_TRUE(controller_->SlowMotionStarted());
  EXPECT_EQ(controller_->InitiatorCount(), 1u);
  EXPECT_EQ(camera_->GetLookAtPoint(), threat.position);
  EXPECT_EQ(statuses_.size(), announced);
  Frames(60);
  EXPECT_FLOAT_EQ(Time::TimeScale(), kSlowest);
  controller_->RemoveSlowMotionElement(threat);
}

TEST_F(TimeScaleControllerTest, PauseStopsTimeAndResumeRestartsTheChange) {
  struct Case {
    bool slowMotion;
    SlowMotionStatusSignal resumed;
    float to;
    float duration;
  };
  for (const Case& c : {Case{true, {true, false}, 0.f, kEntry}, Case{false, {false, false}, 1.f, kReturn}}) {
    SCOPED_TRACE(c.slowMotion);
    Threat threat({0.f, 0.f, 4.f});
    controller_->AddSlowMotionElement(threat);
    Frames(10);
    if (!c.slowMotion) {
      controller_->RemoveSlowMotionElement(threat);
      Frames(5);
    }
    statuses_.clear();

    bus_.Fire(Signals::SetTimePauseSignal{.IsPaused = true});
    EXPECT_TRUE(controller_->IsPaused());
    EXPECT_EQ(Time::TimeScale(), 0.f);
    EXPECT_EQ(statuses_, (std::vector<SlowMotionStatusSignal>{{true, true}}));
    const double gameTime = Time::GameTime();
    Frames(30);
    EXPECT_EQ(Time::TimeScale(), 0.f);
    EXPECT_EQ(Time::GameTime(), gameTime);

    // Resuming jumps to the curve's value at 0.9 and runs the change again from there.
    bus_.Fire(Signals::SetTimePauseSignal{.IsPaused = false});
    EXPECT_FALSE(controller_->IsPaused());
    const float resumedAt = 1.f + (kSlowest - 1.f) * 0.9f;
    EXPECT_FLOAT_EQ(Time::TimeScale(), resumedAt);
    EXPECT_EQ(statuses_.back(), c.resumed);
    EXPECT_EQ(statuses_.size(), 2u);
    Frames(6);
    EXPECT_NEAR(Time::TimeScale(), Expected(resumedAt, c.to, c.duration, 6 * kFrame), 1e-4f);
    Frames(60);
    EXPECT_FLOAT_EQ(Time::TimeScale(), c.slowMotion ? kSlowest : 1.f);

    if (c.slowMotion) controller_->RemoveSlowMotionElement(threat);
    Frames(70);
  }
}

// Dispose must stop the running change: otherwise it goes on writing the time scale after the
// level is gone, and calls into a destroyed controller.
TEST_F(TimeScaleControllerTest, DisposeKillsTheChangeAndLeavesTimeAlone) {
  Threat threat({0.f, 0.f, 4.f});
  controller_->AddSlowMotionElement(threat);
  Frames(10);
  ASSERT_LT(Time::TimeScale(), 1.f);

  controller_->Dispose();
  EXPECT_FALSE(platform::Tween::IsTweening(TimeScaleController::TWEEN_ID));
  EXPECT_EQ(Time::TimeScale(), 1.f);
  EXPECT_EQ(controller_->InitiatorCount(), 0u);
  controller_.reset();

  Time::SetTimeScale(0.7f);
  Frames(60);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.7f);
  EXPECT_EQ(bus_.SubscriberCount<Signals::SetTimePauseSignal>(), 0u);
}

TEST_F(TimeScaleControllerTest, InitializeKillsAChangeLeftByThePreviousLevel) {
  float written = 0.f;
  platform::Tween::To(&written, 1.f, 10.f).SetId(TimeScaleController::TWEEN_ID);
  Time::SetTimeScale(0.4f);
  TimeScaleController next(settings_, *camera_, player_, bus_);
  controller_->Dispose();
  next.Initialize();
  EXPECT_FALSE(platform::Tween::IsTweening(TimeScaleController::TWEEN_ID));
  EXPECT_EQ(Time::TimeScale(), 1.f);
  next.Dispose();
}

// Bound as the level installer binds them: the camera from the scene, the controller with the
// player's run as the source of the next look-at point.
TEST_F(TimeScaleControllerTest, LevelBindingsBuildTheController) {
  platform::DiContainer c;
  c.Bind<TimeScaleSettings>().FromInstance(settings_);
  c.Bind<platform::SignalBus>().FromInstance(bus_);
  c.Bind<CameraController>().FromInstance(*camera_);
  c.Bind<INextLookAtPointProvider>().FromInstance(player_);
  c.BindInterfacesAndSelfTo<TimeScaleController>().AsSingle();
  auto& controller = c.Resolve<TimeScaleController>();
  EXPECT_EQ(&c.Resolve<platform::IInitializable>(), &controller);
  EXPECT_EQ(&c.Resolve<platform::IDisposable>(), &controller);
  Threat threat({});
  controller.AddSlowMotionElement(threat);
  controller.RemoveSlowMotionElement(threat);
  EXPECT_EQ(camera_->GetLookAtPoint(), player_.NextLookAtPoint());
}

TEST(TimeScaleSettingsAsset, GameAssetEntersAndLeavesSlowMotion) {
  auto settings = TimeScaleSettings::Load();
  ASSERT_NE(settings, nullptr);
  EXPECT_GT(settings->DurationToSlowMotion(), 0.f);
  EXPECT_GT(settings->DurationToNormalTime(), 0.f);
  for (const AnimationCurve* curve : {&settings->TimeScaleToSlowMotion(), &settings->TimeScaleToNormalTime()}) {
    EXPECT_FLOAT_EQ(curve->Evaluate(0.f), 1.f);
    EXPECT_GT(curve->Evaluate(1.f), 0.f);
    EXPECT_LT(curve->Evaluate(1.f), 1.f);
  }
}

}  // namespace
