// SPDX-License-Identifier: MIT
// The root of the player's visual object (a template instantiated by the level's installer):
// it follows the run's position and the camera's rotation, and owns the player's two sound
// sources, one for one-shot player sounds (jump, landing) and one for the wind loop of a jump.
// It starts and ends the hand that holds the weapon (the container initialises and disposes it).
#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "gameplay/Game/Tempovex/HandController.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/IDisposable.h"
#include "platform/IInitializable.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace Game::Visual {

class PlayerEntityVisual : public platform::Component, public platform::IInitializable, public platform::IDisposable {
 public:
  /// The hand; optional: when it is missing (or gone) the first one among the children is used.
  platform::Ref<Tempovex::HandController> handController;
  /// One-shot player sounds; optional (missing sources are skipped).
  platform::Ref<platform::AudioSource> audioSource;
  /// The wind loop during jumps; optional.
  platform::Ref<platform::AudioSource> windAS;

  /// Initializes the hand controller (found among the children, inactive ones too, when the
  /// field is not set); nothing without one.
  void Initialize() override;
  /// Disposes the hand controller when it still exists.
  void Dispose() override;

  /// World position of the visual root.
  void SetupPosition(const glm::vec3& position);
  /// World rotation of the visual root.
  void SetupRotation(const glm::quat& rotation);

  /// Plays `clip` on the player's sound source, looping or not. Nothing without a source or clip.
  void PlayAudio(std::shared_ptr<platform::AudioClip> clip, bool loop);
  /// Plays `clip` looping on the wind source. Nothing without a source or clip.
  void PlayWindSound(std::shared_ptr<platform::AudioClip> clip);
  void StopPlayWindSound();

  static void Describe(platform::ClassBuilder<PlayerEntityVisual>& c) {
    c.Name("Game.Visual.PlayerEntityVisual", "Game");
    c.Field("handController", &PlayerEntityVisual::handController);
    c.Field("audioSource", &PlayerEntityVisual::audioSource);
    c.Field("windAS", &PlayerEntityVisual::windAS);
  }
};

}  // namespace Game::Visual
