// SPDX-License-Identifier: MIT
// Particle systems through engine frames: emission by rate and bursts, cycles, stop and clear,
// determinism, game time and real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "test_support/EngineFixture.h"

using namespace platform;

namespace {

class ParticleSystemTest : public test_support::EngineTest {
 protected:
  // Plays on enable; long-lived particles unless told otherwise.
  ParticleSystem& NewSystem(float rate, std::vector<ParticleSystem::Burst> bursts = {}, const char* name = "Fx") {
    auto& ps = engine().ActiveScene().CreateGameObject(name).AddComponent<ParticleSystem>();
    ps.Main.startLifetime = 100.f;
    ps.Emission.rateOverTime = rate;
    ps.Emission.bursts = std::move(bursts);
    return ps;
  }
  std::vector<int> CountsOver(ParticleSystem& ps, int frames) {
    std::vector<int> counts;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      counts.push_back(ps.ParticleCount());
    }
    return counts;
  }
};

}  // namespace

TEST_F(ParticleSystemTest, EmitsByRateAndBurstsEachCycle) {
  ParticleSystem::Burst burst;
  burst.time = 0.5f;
  burst.count = 7;
  burst.cycleCount = 2;
  burst.repeatInterval = 0.25f;
  auto& ps = NewSystem(10.f, {burst});
  ps.Main.duration = 1.f;
  EXPECT_TRUE(ps.IsPlaying());

  Frames(29);  // 29/60 s: 4 by rate, no burst yet
  EXPECT_EQ(ps.ParticleCount(), 4);
  Frames(1);  // 0.5 s: the first firing
  EXPECT_EQ(ps.ParticleCount(), 5 + 7);
  Frames(15);  // 0.75 s: the second firing
  EXPECT_EQ(ps.ParticleCount(), 7 + 14);
  Frames(15);  // 1 s: one whole cycle
  EXPECT_EQ(ps.ParticleCount(), 10 + 14);
  Frames(60);  // a second cycle, bursts again
  EXPECT_EQ(ps.ParticleCount(), 2 * 24);
  EXPECT_NEAR(ps.Time(), 0.f, 1e-4f);
}

TEST_F(ParticleSystemTest, ACycleThatDoesNotLoopEndsWhenItsLastParticleDies) {
  auto& ps = NewSystem(0.f, {ParticleSystem::Burst{}});  // 30 at time 0
  ps.Main.loop = false;
  ps.Main.duration = 0.5f;
  ps.Main.startLifetime = 1.f;
  Frames(1);
  EXPECT_EQ(ps.ParticleCount(), 30);
  Frames(29);  // the cycle is over; particles live on
  EXPECT_FALSE(ps.IsEmitting());
  EXPECT_TRUE(ps.IsPlaying());
  Frames(30);
  EXPECT_EQ(ps.ParticleCount(), 30);
  Frames(1);  // 1 s after the frame they were born in
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsStopped());
  ps.Play();  // a finished system starts again
  Frames(1);
  EXPECT_EQ(ps.ParticleCount(), 30);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOrClearsThemAndPlayingAgainRestarts) {
  auto& ps = NewSystem(60.f);
  ps.Main.startLifetime = 0.5f;
  Frames(60);
  EXPECT_EQ(ps.ParticleCount(), 30);  // a steady state: half a second's worth

  ps.Stop();
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsAlive());
  Frames(10);
  EXPECT_EQ(ps.ParticleCount(), 20);  // no new ones, the old ones die off
  Frames(20);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());

  ps.Play();
  Frames(10);
  EXPECT_EQ(ps.ParticleCount(), 10);
  ps.Clear();
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_TRUE(ps.IsPlaying());  // Clear leaves emission running
  Frames(1);
  EXPECT_EQ(ps.ParticleCount(), 1);
  ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_TRUE(ps.IsStopped());
}

TEST_F(ParticleSystemTest, WithChildrenReachesTheSystemsBelow) {
  auto& parent = NewSystem(60.f, {}, "parent");
  auto& child = NewSystem(60.f, {}, "child");
  child.GetTransform().SetParent(&parent.GetTransform());
  Frames(5);
  parent.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(child.IsPlaying());
  parent.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(child.IsStopped());
  parent.Play();
  EXPECT_TRUE(child.IsPlaying());
  // Deactivating the object stops and clears it; activating plays it again.
  Frames(5);
  child.GetGameObject().SetActive(false);
  EXPECT_EQ(child.ParticleCount(), 0);
  child.GetGameObject().SetActive(true);
  EXPECT_TRUE(child.IsPlaying());
}

TEST_F(ParticleSystemTest, TheSameSetupGivesTheSameParticlesEveryRun) {
  auto setUp = [&](const char* name) -> ParticleSystem& {
    auto& ps = NewSystem(0.f, {}, name);
    ps.Main.startLifetime = MinMaxCurve(0.1f, 0.6f);
    ps.Main.startSpeed = MinMaxCurve(1.f, 4.f);
    ps.Emission.rateOverTime = MinMaxCurve(20.f, 80.f);
    ParticleSystem::Burst random{0.2f, 5, 0, 0.1f, 0.5f};  // every 0.1 s, half the time
    ps.Emission.bursts = {random};
    ps.RandomSeed = 1234;
    return ps;
  };
  auto& a = setUp("a");
  const auto first = CountsOver(a, 90);
  const auto particles = a.Particles();
  a.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  a.Play();
  EXPECT_EQ(CountsOver(a, 90), first);
  a.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_GT(*std::max_element(first.begin(), first.end()), 0);

  auto& b = setUp("b");
  EXPECT_EQ(CountsOver(b, 90), first);
  ASSERT_EQ(b.Particles().size(), particles.size());
  for (std::size_t i = 0; i < particles.size(); ++i) {
    EXPECT_EQ(b.Particles()[i].velocity, particles[i].velocity);
    EXPECT_EQ(b.Particles()[i].remainingLifetime, particles[i].remainingLifetime);
  }
}

TEST_F(ParticleSystemTest, GameTimeStopsItAndRealTimeDoesNot) {
  auto& scaled = NewSystem(60.f, {}, "scaled");
  auto& unscaled = NewSystem(60.f, {}, "unscaled");
  unscaled.Main.clock = Clock::Real;
  Frames(6);
  ASSERT_EQ(scaled.ParticleCount(), 6);
  const auto before = scaled.Particles();

  Time::SetTimeScale(0.f);
  Frames(30);
  EXPECT_EQ(scaled.ParticleCount(), 6);
  EXPECT_EQ(scaled.Particles()[0].position, before[0].position);
  EXPECT_EQ(scaled.Particles()[0].remainingLifetime, before[0].remainingLifetime);
  EXPECT_EQ(unscaled.ParticleCount(), 36);

  Time::SetTimeScale(0.5f);
  Frames(12);
  EXPECT_EQ(scaled.ParticleCount(), 12);

  scaled.Pause();
  Time::SetTimeScale(1.f);
  Frames(10);
  EXPECT_TRUE(scaled.IsPaused());
  EXPECT_EQ(scaled.ParticleCount(), 12);
  scaled.Play();
  Frames(1);
  EXPECT_EQ(scaled.ParticleCount(), 13);
}
