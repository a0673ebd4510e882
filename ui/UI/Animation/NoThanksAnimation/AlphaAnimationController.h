// SPDX-License-Identifier: MIT
// The delayed fade-in of secondary buttons (a decline, exit or skip button): their graphics
// start transparent and their buttons locked; after startDelayTime seconds they fade in over
// animationDuration seconds and become usable. Everything runs on real time, so it also plays
// while the game is paused. Windows call StartAnimation when their view is enabled and
// EndAnimationImmediately when it is disabled.
//
// A button is usable only once its fade has finished: while the fade waits or runs, its
// interactable flag stays interactOnStart whatever the window does with its buttons (a window
// that unlocks its view after its show animation asks through IsButtonUnlocked / CanInteract).
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sequence.h"
#include "platform/TypeOf.h"
#include "ui/UI/Animation/NoThanksAnimation/AlphaAnimationInfo.h"

namespace UI::Animation::NoThanksAnimation {

class AlphaAnimationController : public platform::Component {
 public:
  std::vector<AlphaAnimationInfo> infos;
  /// The buttons' interactable flag while hidden and fading.
  bool interactOnStart = false;
  /// The buttons' interactable flag once the fade has finished.
  bool interactOnEnd = true;
  bool withStartDelay = true;
  /// Leaves the buttons' flag alone at the end.
  bool ignoreEndIteractable = false;
  float startDelayTime = 1.5f;
  float animationDuration = 1.25f;

  /// Hidden (start alpha, buttons at interactOnStart), then the delayed or immediate fade.
  void StartAnimation();
  /// Waits startDelayTime seconds of real time, then StartAnimationImmediately.
  void StartAnimationWithDelay();
  /// The fade over animationDuration seconds of real time; at its end the buttons get
  /// interactOnEnd (unless ignoreEndIteractable).
  void StartAnimationImmediately();
  /// Stops the wait or the fade: graphics at their end alpha, buttons at interactOnEnd (unless
  /// ignoreEndIteractable).
  void EndAnimationImmediately();

  /// True once the fade has finished (or was ended), and before any fade started.
  bool IsFinished() const { return finished_; }
  /// Whether a window may make `button` interactable now: false while it is one of the faded
  /// buttons and the fade has not finished.
  bool CanInteract(const platform::Button* button) const;

  /// Raised each time the fade has finished (or was ended) and the buttons got interactOnEnd.
  platform::Event<> OnFinished;

  /// "alpha_animation_{instance id of the object}".
  std::string TweenId() const;

  static void Describe(platform::ClassBuilder<AlphaAnimationController>& c);

 protected:
  void OnDestroy() override;

 private:
  void SetAlphas(float blend);
  void SetButtons(bool interactable);
  void Finish();

  bool finished_ = true;
};

}  // namespace UI::Animation::NoThanksAnimation
