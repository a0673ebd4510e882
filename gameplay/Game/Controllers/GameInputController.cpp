// SPDX-License-Identifier: MIT
#include "gameplay/Game/Controllers/GameInputController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/Input.h"
#include "platform/Time.h"

namespace Game::Controllers {

namespace {

glm::vec3 To3(glm::vec2 p) { return {p.x, p.y, 0.f}; }

float Now() { return static_cast<float>(platform::Time::GameTime()); }

}  // namespace

void GameInputController::TouchData::Reset() {
  time = Now();
  wasMoved = false;
  wasOverUI = false;
}

GameInputController::GameInputController() {
  for (int i = 0; i < MaxTouches; ++i) touches_[static_cast<std::size_t>(i)].touchIdx = i;
  fingers_.fill(-1);
}

std::optional<int> GameInputController::FingerInSlot(int slot) const {
  const int finger = fingers_.at(static_cast<std::size_t>(slot));
  if (finger < 0) return std::nullopt;
  return finger;
}

int GameInputController::SlotOf(int fingerId) const {
  for (int i = 0; i < MaxTouches; ++i)
    if (fingers_[static_cast<std::size_t>(i)] == fingerId) return i;
  return -1;
}

int GameInputController::FreeSlot() const { return SlotOf(-1); }

void GameInputController::ProcessTouchesForMobile() {
  // The frame's list is fixed for the frame; a listener cannot change it.
  const auto& touches = platform::Input::Touches();
  // A slot whose finger is gone from the list lost its touch in a frame this component did not
  // see (it was disabled then): the touch is over, as if cancelled, and the slot is free again.
  for (int slot = 0; slot < MaxTouches; ++slot) {
    const int finger = fingers_[static_cast<std::size_t>(slot)];
    if (finger < 0) continue;
    if (std::none_of(touches.begin(), touches.end(), [finger](const auto& t) { return t.fingerId == finger; })) {
      fingers_[static_cast<std::size_t>(slot)] = -1;
      TouchCancelled(slot);
    }
  }
  for (const platform::Touch& touch : touches) {
    // A finger keeps the slot it got when it went down, whatever its place in the list: when an
    // earlier finger lifts, the others go on in their own records.
    int id = SlotOf(touch.fingerId);
    if (touch.phase == platform::TouchPhase::Began) {
      // The finger id is reused by a new touch while it still holds a slot: its earlier touch
      // ended unseen. That one is finished first; the new touch starts in the same slot.
      if (id >= 0) TouchCancelled(id);
      if (id < 0) id = FreeSlot();
      // Every slot is held by another finger: this touch is ignored for its whole life.
      if (id < 0) continue;
      fingers_[static_cast<std::size_t>(id)] = touch.fingerId;
    } else if (id < 0) {
      // A finger whose start was ignored (or that began before this component existed).
      continue;
    }
    const bool isOverUI = platform::Input::IsPointerOverInterface(touch.fingerId);
    TouchData& record = touches_[static_cast<std::size_t>(id)];
    switch (touch.phase) {
      case platform::TouchPhase::Began:
        TouchStarted(touch, id, isOverUI);
        break;
      case platform::TouchPhase::Moved:
        if (!record.wasMoved) OnSwipeStarted.Invoke(record, To3(record.position), To3(touch.position));
        record.wasMoved = true;
        TouchMoved(touch, id, isOverUI);
        break;
      case platform::TouchPhase::Stationary:
        TouchStationary(touch, id);
        break;
      case platform::TouchPhase::Ended:
        fingers_[static_cast<std::size_t>(id)] = -1;
        if (record.wasMoved) OnSwipeFinished.Invoke(record, To3(record.position), To3(touch.position));
        TouchEnded(touch, id, isOverUI);
        break;
      case platform::TouchPhase::Canceled:
        fingers_[static_cast<std::size_t>(id)] = -1;
        TouchCancelled(id);
        break;
    }
  }
}

void GameInputController::TouchStarted(const platform::Touch& touch, int id, bool isOverUI) {
  TouchData& record = touches_[static_cast<std::size_t>(id)];
  record.Reset();
  record.startPosition = touch.position;
  record.position = touch.position;
  record.wasOverUI = isOverUI;
  OnTouchStarted.Invoke(record);
}

void GameInputController::TouchMoved(const platform::Touch& touch, int id, bool isOverUI) {
  // A finger over the interface keeps its last game-area position and drives nothing.
  if (isOverUI) return;
  TouchData& record = touches_[static_cast<std::size_t>(id)];
  record.position = touch.position;
  OnTouchHeld.Invoke(record);
  if (Now() - record.time >= DelayBeforeSwipe)
    OnSwipeInProgress.Invoke(record, To3(record.startPosition), To3(record.position));
}

void GameInputController::TouchStationary(const platform::Touch& touch, int id) {
  TouchData& record = touches_[static_cast<std::size_t>(id)];
  record.position = touch.position;
  OnTouchHeld.Invoke(record);
}

void GameInputController::TouchEnded(const platform::Touch& touch, int id, bool isOverUI) {
  TouchData& record = touches_[static_cast<std::size_t>(id)];
  record.wasOverUI = record.wasOverUI || isOverUI;
  if (!record.wasOverUI) {
    const glm::vec2 travel = touch.position - record.startPosition;
    if (glm::dot(travel, travel) <= MaxTapSqrOffset) OnTap.Invoke(To3(record.position));
  }
  // Listeners that took this touch (the hand) must hear that it is over, also when it ended on
  // a button; the record's wasOverUI lets the others ignore it.
  OnTouchFinished.Invoke(record);
}

void GameInputController::TouchCancelled(int id) {
  // The system stopped tracking the finger: no tap, no swipe end, but whoever the touch drove is
  // released. The record keeps its last values.
  OnTouchFinished.Invoke(touches_[static_cast<std::size_t>(id)]);
}

}  // namespace Game::Controllers
