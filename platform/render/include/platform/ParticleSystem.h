// SPDX-License-Identifier: MIT
// A simple particle emitter. While it plays it emits particles for `Main.duration` seconds
// (again and again when looping): `Emission.rateOverTime` per second plus the bursts, each
// with a start lifetime, speed, size and colour, from the emitter's shape. Particles move by
// their velocity (and gravity times `Main.gravityModifier`) and die at the end of their
// lifetime. A ParticleSystemRenderer on the same object draws them.
//
// Simulation runs once per frame in the Update phase (after the components' Update), on the
// clock `Main.clock`: game time (the default, so it stands still at time scale 0) or real time,
// times `Main.simulationSpeed`. Random draws come from `RandomSeed`,
// restarted each time the system starts from stopped, so a run is the same every time. The
// seed, start delay and bursts are read at the first step after Play.
//
// Activation: enabling it (with its object) plays it when `Main.playOnAwake`; disabling it
// stops it and clears its particles.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/MinMaxCurve.h"
#include "platform/MinMaxGradient.h"

namespace platform {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box };

class ParticleSystem final : public Component {
 public:
  struct Particle {
    /// In the simulation space (the object's local space or the world).
    glm::vec3 position{0.f};
    glm::vec3 velocity{0.f};
    float startSize = 1.f;
    Color startColor = Color::White();
    float startLifetime = 1.f;
    float remainingLifetime = 1.f;
  };

  struct MainModule {
    /// Seconds of one emission cycle (at least 0.05).
    float duration = 5.f;
    bool loop = true;
    /// Seconds between Play and the first emission.
    float startDelay = 0.f;
    MinMaxCurve startLifetime = 5.f;
    MinMaxCurve startSpeed = 5.f;
    MinMaxCurve startSize = 1.f;
    MinMaxGradient startColor;
    /// Times (0, -9.81, 0) world units per second squared.
    float gravityModifier = 0.f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1.f;
    Clock clock = Clock::Game;
    bool playOnAwake = true;
    int maxParticles = 1000;
  };

  struct Burst {
    /// Seconds into the cycle.
    float time = 0.f;
    int count = 30;
    /// How many times it fires per cycle, `repeatInterval` seconds apart; 0 = every interval.
    int cycleCount = 1;
    float repeatInterval = 0.01f;
    /// The chance (0..1) that each firing emits.
    float probability = 1.f;
  };

  struct EmissionModule {
    bool enabled = true;
    /// Particles per second.
    MinMaxCurve rateOverTime = 10.f;
    std::vector<Burst> bursts;
  };

  /// Where particles start and which way they go, in the emitter's space: a sphere or
  /// hemisphere (+Z half) of `radius` outwards, a cone along +Z from a disc of `radius` opening
  /// by `angle` degrees, a box of size `scale` along +Z. Disabled: from the origin along +Z.
  struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.f;
    float angle = 25.f;
    glm::vec3 scale{1.f};
  };

  MainModule Main;
  EmissionModule Emission;
  ShapeModule Shape;
  std::uint32_t RandomSeed = 0;

  /// Starts (from the beginning of a cycle) or resumes after Pause; nothing while it plays.
  /// With children: every particle system on this object and its active descendants.
  void Play(bool withChildren = true);
  /// Stops emitting; StopEmitting lets the particles alive finish their lives.
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  /// Freezes emission and particles until Play.
  void Pause(bool withChildren = true);
  /// Removes every particle (emission goes on if it plays).
  void Clear(bool withChildren = true);
  /// Emits `count` particles now, playing or not.
  void Emit(int count);

  /// From Play until Stop, or until a system that does not loop has finished its cycle and its
  /// last particle died. False while paused.
  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsEmitting() const { return emitting_ && !paused_; }
  bool IsPaused() const { return paused_; }
  /// Not playing, not paused and without particles.
  bool IsStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  /// Still emitting or holding particles (with children: any of them).
  bool IsAlive(bool withChildren = true) const;
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  /// Seconds into the current cycle.
  float Time() const { return time_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  std::vector<ParticleSystem*> Targets(bool withChildren) const;
  void PlaySelf();
  void Begin();
  /// Moves the system on by `dt` seconds of its clock (before simulationSpeed).
  void Advance(float dt);
  void EmitFor(float dt);
  void EmitParticles(int count);
  float Random01();

  std::vector<Particle> particles_;
  std::vector<int> burstsFired_;
  float time_ = 0.f;
  float delayLeft_ = 0.f;
  double rateCarry_ = 0.0;
  std::uint64_t rng_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  bool fresh_ = false;  // started, settings not read yet
};

}  // namespace platform
