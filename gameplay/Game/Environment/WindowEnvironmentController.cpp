// SPDX-License-Identifier: MIT
#include "gameplay/Game/Environment/WindowEnvironmentController.h"

#include <memory>

#include "foundation/Gameplay/EAudioType.h"
#include "platform/AudioClip.h"
#include "platform/Time.h"

namespace Game::Environment {

// Swaps a whole model for its shattered one when something enters the trigger, then announces the
// break and plays a sound. Start must have run first, because the settle time counts from the
// moment it records. The broken flag is never cleared here, so a pane breaks once. Each referenced
// object is optional, and a missing one skips only its own step.
void WindowEnvironmentController::Constructor(Audio::AudioController* audioController) {
  audioController_ = audioController;
}

void WindowEnvironmentController::Start() { startTime_ = platform::Time::GameTime(); }

void WindowEnvironmentController::OnTriggerEnter(platform::Collider& other) {
  if (!canBroke || isBroken_ || !HasStarted()) return;
  if (static_cast<float>(platform::Time::GameTime() - startTime_) <= kSettleSeconds) return;
  if (other.GetGameObject().CompareTag(kGlassTag)) return;

  if (platform::GameObject* whole = fullGlass.Get()) whole->SetActive(false);
  if (platform::GameObject* slices = slicesGlass.Get()) slices->SetActive(true);
  if (platform::Collider* trigger = detectCollider.Get()) trigger->SetEnabled(false);
  // Set before OnBroken is raised, so handlers see IsBroken as true and a trigger entry they cause
  // does nothing.
  isBroken_ = true;
  OnBroken();

  platform::AudioSource* source = audioSource.Get();
  // Checked only after the break is complete, so missing audio costs the sound and nothing else.
  if (!source || !audioController_) return;
  std::shared_ptr<platform::AudioClip> clip;
  if (audioController_->TryGetClipByType(isGlass_ ? EAudioType::BreakingGlass : EAudioType::BreakingWalls, clip))
    source->PlayOneShot(std::move(clip));
}

void WindowEnvironmentController::Describe(platform::ClassBuilder<WindowEnvironmentController>& c) {
  c.Name("Game.Environment.WindowEnvironmentController", "Game");
  c.Field("detectCollider", &WindowEnvironmentController::detectCollider);
  c.Field("audioSource", &WindowEnvironmentController::audioSource);
  c.Field("fullGlass", &WindowEnvironmentController::fullGlass);
  c.Field("slicesGlass", &WindowEnvironmentController::slicesGlass);
  c.Field("canBroke", &WindowEnvironmentController::canBroke);
}

}  // namespace Game::Environment
