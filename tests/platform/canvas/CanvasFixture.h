// SPDX-License-Identifier: MIT
// A fixture for interface tests: a fresh engine on the headless 1080 x 1920 screen, the assets
// folder in a temporary directory, and a finger driven through the real input system.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/ITouchSource.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Sprites.h"
#include "platform/Transform.h"
#include "test_support/EngineFixture.h"
#include "test_support/TempDir.h"

namespace canvas_test {

/// Hands the events pushed since the last frame to the next frame's input.
class QueuedTouches : public platform::ITouchSource {
 public:
  void Collect(std::vector<platform::InputEvent>& out) override {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
  }
  void Push(platform::InputEventKind kind, int finger, glm::vec2 at) { queue_.push_back({kind, finger, at}); }

 private:
  std::vector<platform::InputEvent> queue_;
};

class CanvasTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::Screen::Reset();
    oldRoot_ = platform::Assets::Root();
    platform::Assets::SetRoot(assets_.Path());
    platform::Sprites::ClearCache();
    touches_ = std::make_shared<QueuedTouches>();
    platform::Input::SetTouchSource(touches_);
  }
  void TearDown() override {
    EngineTest::TearDown();
    platform::Screen::Reset();
    platform::Assets::SetRoot(oldRoot_);
    platform::Sprites::ClearCache();
  }

  platform::Scene& Scene() { return engine().ActiveScene(); }

  /// A canvas object (with its RectTransform) at the root of the scene.
  platform::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    platform::GameObject& object = Scene().CreateGameObject(name);
    object.AddComponent<platform::RectTransform>();
    auto& canvas = object.AddComponent<platform::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
  }

  /// An element under `parent` with its pivot at its centre, `size` canvas units, at `anchored`
  /// from the middle of the parent.
  platform::RectTransform& MakeElement(platform::Component& parent, const std::string& name, glm::vec2 anchored,
                                       glm::vec2 size) {
    platform::GameObject& object = Scene().CreateGameObject(name);
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchored);
    return rect;
  }

  /// An element with an image that catches touches.
  platform::Image& MakeImage(platform::Component& parent, const std::string& name, glm::vec2 anchored, glm::vec2 size) {
    return MakeElement(parent, name, anchored, size).GetGameObject().AddComponent<platform::Image>();
  }

  // A finger on the screen, in pixels; each takes effect in the next frame.
  void Down(glm::vec2 at, int finger = 0) { touches_->Push(platform::InputEventKind::FingerDown, finger, at); }
  void Move(glm::vec2 at, int finger = 0) { touches_->Push(platform::InputEventKind::FingerMove, finger, at); }
  void Up(glm::vec2 at, int finger = 0) { touches_->Push(platform::InputEventKind::FingerUp, finger, at); }
  void Cancel(glm::vec2 at, int finger = 0) { touches_->Push(platform::InputEventKind::FingerCancel, finger, at); }
  /// Down in one frame, up in the next.
  void Tap(glm::vec2 at, int finger = 0) {
    Down(at, finger);
    Frames(1);
    Up(at, finger);
    Frames(1);
  }

  void WriteAsset(const std::string& path, const std::string& bytes) { test_support::WriteFile(assets_ / path, bytes); }

  test_support::TempDir assets_;
  std::filesystem::path oldRoot_;
  std::shared_ptr<QueuedTouches> touches_;
};

}  // namespace canvas_test
