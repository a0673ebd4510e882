// SPDX-License-Identifier: MIT
// A behaviour attached to a game object. The engine calls its hooks in this order:
// Awake (when its object first becomes active), OnEnable, Start (at the beginning of the first
// frame after it was added, before that frame's fixed steps), FixedUpdate (each fixed step),
// Update, LateUpdate (each frame), OnDisable, OnDestroy (at the end of the frame it was destroyed in).
#pragma once

#include "platform/Object.h"

namespace platform {

class GameObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object active in the hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return started_; }

  template <class T>
  T* GetComponent() const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scene;
  /// Brings Awake/OnEnable/OnDisable up to date with the object's state.
  void RefreshState();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableNotified_ = false;
  bool started_ = false;
  bool destroyed_ = false;  // OnDestroy has run
};

}  // namespace platform

// Component::GetComponent and the rest of the object model.
#include "platform/GameObject.h"
