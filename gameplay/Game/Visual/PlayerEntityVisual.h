// SPDX-License-Identifier: MIT
// The root of the player's visual object (a template instantiated by the level's installer):
// it follows the run's position and the camera's rotation, and owns the player's two sound
// sources, one for one-shot player sounds (jump, landing) and one for the wind loop of a jump.
#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace Game::Visual {

class PlayerEntityVisual : public platform::Component {
 public:
  /// One-shot player sounds; optional (missing sources are skipped).
  platform::Ref<platform::AudioSource> audioSource;
  /// The wind loop during jumps; optional.
  platform::Ref<platform::AudioSource> windAS;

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
    c.Field("audioSource", &PlayerEntityVisual::audioSource);
    c.Field("windAS", &PlayerEntityVisual::windAS);
  }
};

}  // namespace Game::Visual
