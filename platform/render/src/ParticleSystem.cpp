// SPDX-License-Identifier: MIT
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/GameObject.h"
#include "platform/RenderSystem.h"
#include "platform/Transform.h"

namespace platform {
namespace {
// Simulates particles on the CPU: it ages and moves the living ones, then emits new ones by rate
// and by bursts. Play only marks a system as fresh; the first step or a manual Emit then reads the
// seed, delay and burst list. Time runs through cycles of the set duration, which repeat or end
// the emission. Particles are kept in world or local space according to the settings, and gravity,
// positions and directions are converted to match.
constexpr float kMinDuration = 0.05f;
constexpr float kMinRepeatInterval = 0.0001f;
// Particle ends and emission steps land on frame boundaries despite float rounding.
constexpr float kTimeSlack = 1e-5f;
const glm::vec3 kGravity(0.f, -9.81f, 0.f);

// One SplitMix64 step: it advances the state and returns a mixed value, so the same seed repeats
// the same sequence.
std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) const {
  if (!withChildren) return {const_cast<ParticleSystem*>(this)};
  auto all = GetGameObject().GetComponentsInChildren<ParticleSystem>();
  // The system itself is always included, even when the search did not return it.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), const_cast<ParticleSystem*>(this));
  return all;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Targets(withChildren)) ps->PlaySelf();
}

void ParticleSystem::PlaySelf() {
  // Resuming keeps the time, carry and burst counts; only a real start resets them. Play on a
  // running system does nothing.
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.f;
  rateCarry_ = 0.0;
  fresh_ = true;
}

void ParticleSystem::Begin() {
  // The settings are read at the first step, not at Play: a system that plays on enable is
  // usually set up right after it was added.
  fresh_ = false;
  // Seeding again at every start makes each run repeat the same random draws while the settings
  // stay the same.
  rng_ = RandomSeed;
  delayLeft_ = std::max(Main.startDelay, 0.f);
  burstsFired_.assign(Emission.bursts.size(), 0);
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* ps : Targets(withChildren)) {
    // Living particles are kept unless clearing is asked for, and Advance goes on ageing them
    // because it does not test playing_.
    ps->playing_ = false;
    ps->emitting_ = false;
    ps->paused_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* ps : Targets(withChildren))
    if (ps->IsAlive(false) || ps->playing_) ps->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Targets(withChildren)) ps->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  // Works on a system that is not playing, so the random state may still need its seed.
  if (fresh_) Begin();
  EmitParticles(count);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (const ParticleSystem* ps : Targets(withChildren))
    if (ps->emitting_ || !ps->particles_.empty()) return true;
  return false;
}

void ParticleSystem::OnEnable() {
  RenderSystem::Current().Add(*this);
  if (Main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  if (auto* system = RenderSystem::Find()) system->Remove(*this);
  playing_ = emitting_ = paused_ = false;
  particles_.clear();
}

float ParticleSystem::Random01() {
  // The shift leaves 24 bits, which a float holds exactly, so the result cannot round up to 1.
  return static_cast<float>(SplitMix(rng_) >> 40) / static_cast<float>(1ull << 24);  // [0, 1)
}

void ParticleSystem::Advance(float dt) {
  if (paused_) return;
  dt *= Main.simulationSpeed;
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0.f)) return;
  if (fresh_) Begin();

  const bool world = Main.simulationSpace == ParticleSystemSimulationSpace::World;
  glm::vec3 gravity = kGravity * Main.gravityModifier;
  // Local particles need gravity in local axes, or it would turn with the object.
  if (!world) gravity = GetTransform().InverseTransformDirection(gravity);
  std::erase_if(particles_, [&](Particle& p) {
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= kTimeSlack) return true;
    // Velocity changes first and the new value moves the particle: from rest, a 0.5 s step at
    // -9.81 gives speed -4.905 and a drop of 2.4525.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    return false;
  });

  // Emission comes after the movement, so new particles stay at their starting point until the
  // next step.
  if (emitting_) EmitFor(dt);
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;  // a finished cycle
}

void ParticleSystem::EmitFor(float dt) {
  if (delayLeft_ > 0.f) {
    const float used = std::min(delayLeft_, dt);
    delayLeft_ -= used;
    // What is left of the step still emits: a delay of 0.3 in a step of 0.5 leaves 0.2.
    dt -= used;
    if (delayLeft_ > kTimeSlack || dt <= 0.f) return;
    delayLeft_ = 0.f;
  }
  const float duration = std::max(Main.duration, kMinDuration);
  // If the burst list was resized while running, surviving slots keep their counts and added ones
  // start at 0.
  if (burstsFired_.size() != Emission.bursts.size()) burstsFired_.resize(Emission.bursts.size(), 0);

  // The step is cut at the end of the cycle so that each cycle gets its own bursts and rate.
  while (dt > 0.f && emitting_) {
    // With duration 1 and time 0.9, a step of 0.3 becomes 0.1 in this cycle and, when looping, 0.2
    // in the next.
    const float segment = std::min(dt, duration - time_);
    const float end = time_ + segment;
    if (Emission.enabled) {
      rateCarry_ += static_cast<double>(std::max(Emission.rateOverTime.Evaluate(Random01()), 0.f)) * segment;
      // Fractions are carried over: rate 10 over 0.25 s gives 2.5, so 2 are emitted now and, with
      // the 0.5 kept, 3 next time.
      const double whole = std::floor(rateCarry_ + kTimeSlack);
      // The slack can round up a carry just below a whole number, which would leave a tiny
      // negative rest.
      rateCarry_ = std::max(rateCarry_ - whole, 0.0);
      EmitParticles(static_cast<int>(whole));
      for (std::size_t i = 0; i < Emission.bursts.size(); ++i) {
        const Burst& b = Emission.bursts[i];
        const float interval = std::max(b.repeatInterval, kMinRepeatInterval);
        int& fired = burstsFired_[i];
        // A cycle count of 0 or less repeats until the cycle ends. With time 0.2 and interval 0.5,
        // a segment ending at 0.8 fires at 0.2 and 0.7. The minimum interval keeps this loop
        // finite.
        while ((b.cycleCount <= 0 || fired < b.cycleCount) &&
               b.time + static_cast<float>(fired) * interval <= end + kTimeSlack) {
          // Counted before the probability test, so a burst that fails its draw is not tried again
          // in the next step.
          ++fired;
          if (b.probability >= 1.f || Random01() < b.probability) EmitParticles(b.count);
        }
      }
    }
    time_ = end;
    dt -= segment;
    if (time_ + kTimeSlack >= duration) {
      if (Main.loop) {
        time_ = 0.f;
        // Bursts start over with every cycle, while the rate's carry runs on so that no fraction
        // is lost.
        std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
      } else {
        time_ = duration;
        emitting_ = false;
      }
    }
  }
}

void ParticleSystem::EmitParticles(int count) {
  const bool world = Main.simulationSpace == ParticleSystemSimulationSpace::World;
  const Transform& t = GetTransform();
  const float pi = std::numbers::pi_v<float>;
  // Particles beyond the maximum are dropped, not queued for later.
  for (int n = 0; n < count && static_cast<int>(particles_.size()) < Main.maxParticles; ++n) {
    glm::vec3 position(0.f);
    glm::vec3 direction(0.f, 0.f, 1.f);
    if (Shape.enabled) {
      switch (Shape.shapeType) {
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere: {
          const float z = Random01() * 2.f - 1.f;
          const float a = Random01() * 2.f * pi;
          const float r = std::sqrt(std::max(0.f, 1.f - z * z));
          // A uniform z with a uniform angle spreads directions evenly over the sphere.
          direction = {r * std::cos(a), r * std::sin(a), z};
          if (Shape.shapeType == ParticleSystemShapeType::Hemisphere) direction.z = std::abs(direction.z);
          // The position lies along the direction, so particles fly straight out from the centre.
          position = direction * (Shape.radius * Random01());
          break;
        }
        case ParticleSystemShapeType::Cone: {
          const float f = std::sqrt(Random01());  // uniform over the disc
          const float a = Random01() * 2.f * pi;
          // The same factor sets distance and tilt: at half the radius a 30 degree cone tilts by
          // 15, and at the centre particles go straight ahead.
          const float tilt = glm::radians(std::clamp(Shape.angle, 0.f, 90.f)) * f;
          position = {Shape.radius * f * std::cos(a), Shape.radius * f * std::sin(a), 0.f};
          direction = {std::cos(a) * std::sin(tilt), std::sin(a) * std::sin(tilt), std::cos(tilt)};
          break;
        }
        case ParticleSystemShapeType::Box:
          // Centred on the origin; the direction stays +Z.
          position = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * Shape.scale;
          break;
      }
    }
    Particle p;
    // Each property takes its own draw, so adding or reordering draws changes the result for a
    // given seed.
    p.startLifetime = Main.startLifetime.Evaluate(Random01());
    p.remainingLifetime = p.startLifetime;
    p.startSize = Main.startSize.Evaluate(Random01());
    p.startColor = Main.startColor.Evaluate(Random01());
    const float speed = Main.startSpeed.Evaluate(Random01());
    // World particles are placed once, at birth, and stay behind when the object moves; local ones
    // keep coordinates relative to it.
    p.position = world ? t.TransformPoint(position) : position;
    p.velocity = (world ? t.TransformDirection(direction) : direction) * speed;
    particles_.push_back(p);
  }
}

}  // namespace platform
