// SPDX-License-Identifier: MIT
// A fixture for tests of the interface through the real game: the start-up entry runs the splash,
// loading, game and interface scenes, the engine is stepped headless, and a scripted finger taps
// and swipes on the 1080 x 1920 screen. Interface objects are found by name, or by a path of
// names ("ResultSuccess/ClaimButton": an object named ClaimButton below one named ResultSuccess,
// levels between allowed), among the active objects of the loaded scenes.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/DiContainer.h"
#include "platform/ITouchSource.h"
#include "platform/ProjectContext.h"
#include "platform/SceneContext.h"
#include "test_support/EngineFixture.h"
#include "test_support/GameAssetsFixture.h"

namespace platform {
class GameObject;
}
namespace UI::Windows::WindowsController {
class WindowsController;
}
namespace UserProfile {
class ProfileModel;
}

namespace test_support {

/// A touch source fed by the test: each queued frame's events are handed over in one frame.
class QueuedTouchSource : public platform::ITouchSource {
 public:
  void Collect(std::vector<platform::InputEvent>& out) override;
  /// Events for the next frame that has none queued yet (after those already queued).
  void PushFrame(std::vector<platform::InputEvent> events) { frames_.push_back(std::move(events)); }
  bool Idle() const { return frames_.empty(); }

 private:
  std::deque<std::vector<platform::InputEvent>> frames_;
};

class UiGameTest : public GameAssetsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Starts the game and steps until the main screen (the window system's home window) has
  /// been shown and the level is open; fails the test otherwise.
  void Boot();
  /// Sets the saved level index (with the reward of the level before it handed out, so the boot
  /// ends on the main screen), quits as the game does (saving) and boots again.
  void SetLevelIndexAndRestart(int levelIndex);
  /// Quits as the game does and starts a new engine on the same data folder (no boot).
  void Restart();

  void Step(int frames = 1) { Frames(frames); }
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    return engine().RunUntil(done, maxFrames, kFrame);
  }

  /// A service of the interface scene's context.
  template <class T>
  T& Ui() {
    return UiContext().Container().Resolve<T>();
  }
  template <class T>
  T& Project() {
    return platform::ProjectContext::Instance()->Container().Resolve<T>();
  }
  platform::SceneContext& UiContext();
  UI::Windows::WindowsController::WindowsController& Windows();
  UserProfile::ProfileModel& Profile() { return Project<UserProfile::ProfileModel>(); }

  /// The first active object matching `path`, or null.
  static platform::GameObject* Find(std::string_view path);
  /// Whether the object at `path` is active and, when it is a control, usable.
  static bool IsTappable(std::string_view path);
  /// Taps the centre of the object at `path` (down, then up the next frame) and steps two frames;
  /// false (and no tap) when no such object is tappable now.
  bool TapUi(std::string_view path);
  /// Steps until the object at `path` is tappable (at most maxFrames), then taps it.
  bool WaitAndTapUi(std::string_view path, int maxFrames = 600);
  /// A tap at a screen point (pixels, origin bottom-left), delivered over the next two frames
  /// (the frames are not stepped).
  void Tap(glm::vec2 point);
  /// A swipe from `from` to `to` over `frames` moves (not stepped).
  void Swipe(glm::vec2 from, glm::vec2 to, int frames = 8);
  /// Whether every queued touch was handed over.
  bool TouchesDone() const { return touches_->Idle(); }

  std::shared_ptr<QueuedTouchSource> touches_;
};

}  // namespace test_support
