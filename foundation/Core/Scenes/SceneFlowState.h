// SPDX-License-Identifier: MIT
// How this run reached its scenes. Bound once in the project context, so it lives exactly as
// long as the run's services; the splash scene's installer marks it and the level's installer
// reads it.
#pragma once

namespace Core::Scenes {

class SceneFlowState {
 public:
  /// True from the moment the splash scene installs; never reset during the run. A scene that a
  /// developer starts directly (not through the splash scene) leaves it false.
  bool IsStartedFromSplash() const { return startedFromSplash_; }
  void MarkStartedFromSplash() { startedFromSplash_ = true; }

 private:
  bool startedFromSplash_ = false;
};

}  // namespace Core::Scenes
