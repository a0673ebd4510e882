// SPDX-License-Identifier: MIT
// A breakable glass pane or wall. The first thing that enters its trigger (detectCollider) after
// its first 0.2 s of game time breaks it, once: the whole model goes, the shattered one comes,
// the trigger is switched off, OnBroken is raised and the breaking sound plays (glass or wall,
// by IsGlass). Objects tagged "Glass" (shards, other panes) never break it. Main thread.
#pragma once

#include <tuple>

#include "gameplay/Game/Audio/AudioController.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/ITriggerListener.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace Game::Environment {

class WindowEnvironmentController : public platform::Component,
                                    public platform::Injectable<WindowEnvironmentController>,
                                    public platform::ITriggerListener {
 public:
  static constexpr const char* kGlassTag = "Glass";
  /// Seconds of game time after the start in which nothing breaks it (this long included).
  static constexpr float kSettleSeconds = 0.2f;

  /// The trigger that breaks it; switched off once broken.
  platform::Ref<platform::Collider> detectCollider;
  /// May be absent (then it breaks silently).
  platform::Ref<platform::AudioSource> audioSource;
  /// The whole model.
  platform::Ref<platform::GameObject> fullGlass;
  /// The shattered model.
  platform::Ref<platform::GameObject> slicesGlass;
  bool canBroke = true;

  /// Raised once, when it breaks.
  platform::Event<> OnBroken;

  /// The sound service may be missing (null): it then breaks silently.
  void Constructor(Audio::AudioController* audioController);
  static constexpr auto InjectMethods = std::tuple{&WindowEnvironmentController::Constructor};

  bool IsGlass() const { return isGlass_; }
  /// A wall (false) sounds as a wall when it breaks.
  void SetIsGlass(bool isGlass) { isGlass_ = isGlass; }
  bool IsBroken() const { return isBroken_; }

  void OnTriggerEnter(platform::Collider& other) override;

  static void Describe(platform::ClassBuilder<WindowEnvironmentController>& c);

 protected:
  void Start() override;

 private:
  Audio::AudioController* audioController_ = nullptr;
  double startTime_ = 0.0;
  bool isBroken_ = false;
  bool isGlass_ = true;
};

}  // namespace Game::Environment
