// SPDX-License-Identifier: MIT
// A detachable piece of a character or a machine (a helmet, a helicopter part, a piece of
// glass): it rides along kinematic until its owner dies, then Activate blows it off into the
// world. Its first collision more than 0.2 s (game time) after its last reset plays a collision
// sound on its audio source; a piece sounds at most once.
#pragma once

#include <tuple>

#include <glm/vec3.hpp>

#include "gameplay/Game/Audio/AudioController.h"
#include "platform/AudioSource.h"
#include "platform/Collision.h"
#include "platform/Component.h"
#include "platform/ICollisionListener.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/TypeOf.h"

namespace Game::Hitboxes {

class AttachableGear : public platform::Component,
                       public platform::Injectable<AttachableGear>,
                       public platform::ICollisionListener {
 public:
  static constexpr float kExplosionForce = 50.f;
  static constexpr float kExplosionRadius = 5.f;
  /// Game-time seconds after a reset during which collisions make no sound.
  static constexpr float kSilentAfterReset = 0.2f;

  /// Where the collision sound plays; optional.
  platform::Ref<platform::AudioSource> audioSource;
  /// The piece's body; looked up on the piece's object when not set.
  platform::Ref<platform::Rigidbody> rigidbody;
  /// Game time of the last reset.
  double startTime = 0.0;
  /// The piece has collided since it was made (its sound has had its one chance).
  bool collided = false;

  /// Without it (a piece made in code) the piece is silent.
  void Constructor(Audio::AudioController& audioController);
  static constexpr auto InjectMethods = std::tuple{&AttachableGear::Constructor};

  platform::Rigidbody* Rigidbody() const { return rigidbody.Get(); }

  /// Kinematic with continuous speculative detection (while its object exists), and the
  /// silent time starts again.
  virtual void Reset();
  /// Detaches the piece to the scene root, makes it dynamic and blows it away from
  /// `explosionPosition`; nothing once its object is gone.
  virtual void Activate(const glm::vec3& explosionPosition);

  void OnCollisionEnter(const platform::Collision& collision) override;

  static void Describe(platform::ClassBuilder<AttachableGear>& c);

 protected:
  void Awake() override { VirtualCreate(); }
  /// Runs at creation: Reset.
  virtual void VirtualCreate();
  /// The piece's scene object still exists.
  bool ObjectIsValid() const;

 private:
  Audio::AudioController* audioController_ = nullptr;
};

}  // namespace Game::Hitboxes
