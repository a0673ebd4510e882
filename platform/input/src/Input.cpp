// SPDX-License-Identifier: MIT
#include "platform/Input.h"

#include <stdexcept>
#include <string>

#include "InputSystem.h"

namespace platform {
namespace {
// Answers input questions from the current engine's state, looked up afresh by Find on each call;
// without an engine or a state yet, the answers are empty, false, zero or null. The two setters
// use Current instead, which makes the state and hooks its update into the frame, so they need an
// engine. Touches, buttons and keys change only in that update, so they hold still between
// updates.
const std::vector<Touch> kNoTouches;
}  // namespace

int Input::TouchCount() { return static_cast<int>(Touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = Touches();
  // With no touches even index 0 throws, so check TouchCount first.
  if (index < 0 || index >= static_cast<int>(touches.size()))
    throw std::out_of_range("touch index " + std::to_string(index) + " out of range (touch count " +
                            std::to_string(touches.size()) + ")");
  return touches[static_cast<std::size_t>(index)];
}

// Refers to the state's own list, which the next update clears and refills; copy what must last
// longer. kNoTouches lives for the whole program, so the empty answer never dangles.
const std::vector<Touch>& Input::Touches() {
  const InputSystem* input = InputSystem::Find();
  return input ? input->Touches() : kNoTouches;
}

bool Input::GetMouseButton(int button) {
  const InputSystem* input = InputSystem::Find();
  return input && input->Held(button);
}

bool Input::GetMouseButtonDown(int button) {
  const InputSystem* input = InputSystem::Find();
  return input && input->Down(button);
}

bool Input::GetMouseButtonUp(int button) {
  const InputSystem* input = InputSystem::Find();
  return input && input->Up(button);
}

glm::vec3 Input::MousePosition() {
  const InputSystem* input = InputSystem::Find();
  const glm::vec2 p = input ? input->MousePosition() : glm::vec2(0.f);
  return {p.x, p.y, 0.f};
}

bool Input::GetKeyDown(KeyCode key) {
  const InputSystem* input = InputSystem::Find();
  return input && input->KeyDown(key);
}

bool Input::IsPointerOverInterface(int fingerId) {
  const InputSystem* input = InputSystem::Find();
  return input && input->OverInterface(fingerId);
}

// An empty provider makes IsPointerOverInterface false again.
void Input::SetPointerOverInterfaceProvider(std::function<bool(int)> provider) {
  InputSystem::Current().SetOverInterface(std::move(provider));
}

void Input::SetTouchSource(std::shared_ptr<ITouchSource> source) {
  InputSystem::Current().SetSource(std::move(source));
}

std::shared_ptr<ITouchSource> Input::TouchSource() {
  const InputSystem* input = InputSystem::Find();
  return input ? input->Source() : nullptr;
}

}  // namespace platform
