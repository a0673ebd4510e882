// SPDX-License-Identifier: MIT
#include "platform/Component.h"

#include "platform/Engine.h"

namespace platform {

// Turns changes of a component's enabled flag or its object's active state into Awake, OnEnable
// and OnDisable calls, each sent only when the state really changes.
Component::~Component() {
  if (Engine::Exists()) Engine::Current().UnregisterComponent(*this);
}

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshState();
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !IsDestroyPending() && gameObject_ && !gameObject_->IsDestroyPending() &&
         gameObject_->ActiveInHierarchy();
}

void Component::RefreshState() {
  if (destroyed_ || !gameObject_) return;
  const bool active = gameObject_->ActiveInHierarchy();
  // Awake needs an active object but not an enabled component, and runs once. It may change the
  // enabled flag, so wantEnabled is worked out after it.
  if (active && !awoken_) {
    awoken_ = true;
    Awake();
  }
  const bool wantEnabled = active && enabled_ && !IsDestroyPending();
  if (wantEnabled && !enableNotified_) {
    enableNotified_ = true;
    OnEnable();
  } else if (!wantEnabled && enableNotified_) {
    enableNotified_ = false;
    OnDisable();
  }
}

}  // namespace platform
