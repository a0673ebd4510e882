// SPDX-License-Identifier: MIT
// A body part that raises dust where it lands on the floor (an object tagged "Floor"): a landing
// after the part's first 0.2 s of game time with a mean contact force (impulse over the fixed
// step) above 4 fires HitFloorSignal (Other) at the first contact point. FootFloorHit is the
// foot's kind. Main thread.
#pragma once

#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/Component.h"
#include "platform/ICollisionListener.h"
#include "platform/ITriggerListener.h"
#include "platform/Injectable.h"
#include "platform/SignalBus.h"
#include "platform/TypeOf.h"

namespace Game::Environment {

class FloorHit : public platform::Component,
                 public platform::Injectable<FloorHit>,
                 public platform::ICollisionListener,
                 public platform::ITriggerListener {
 public:
  static constexpr const char* kFloorTag = "Floor";
  /// Seconds of game time after the start in which contacts are ignored.
  static constexpr float kSettleSeconds = 0.2f;
  /// The mean contact force must be strictly above this.
  static constexpr float kMinContactForce = 4.f;

  /// Without a bus (a part made outside a context) it raises nothing.
  void Construct(platform::SignalBus* signalBus);

  void OnCollisionEnter(const platform::Collision& collision) final { CollisionEnterVirtual(collision); }
  void OnTriggerEnter(platform::Collider& other) final { TriggerEnterVirtual(other); }

  static void Describe(platform::ClassBuilder<FloorHit>& c);

 protected:
  void Start() override;

  virtual void CollisionEnterVirtual(const platform::Collision& collision);
  /// Nothing for a body part.
  virtual void TriggerEnterVirtual(platform::Collider& other);

  /// Started, past the first 0.2 s, and `other` is the floor.
  bool IsFloorContact(const platform::GameObject* other) const;

  platform::SignalBus* signalBus_ = nullptr;
  double timeStartLevel_ = 0.0;
};

/// A foot of a hostile character: any contact with the floor while Active raises foot dust (no
/// force threshold), at the contact point raised by 0.1, or for a trigger contact at the
/// floor's point nearest the foot. The character switches it on when it is reset and off when it
/// dies.
class FootFloorHit : public FloorHit {
 public:
  static constexpr float kContactLift = 0.1f;

  bool Active() const { return active_; }
  void SetActive(bool active) { active_ = active; }

  static void Describe(platform::ClassBuilder<FootFloorHit>& c);

 protected:
  void CollisionEnterVirtual(const platform::Collision& collision) override;
  void TriggerEnterVirtual(platform::Collider& other) override;

 private:
  bool active_ = true;
};

}  // namespace Game::Environment
