// SPDX-License-Identifier: MIT
// A behaviour attached to a game object. The engine calls its hooks in this order:
// Awake (when its object first becomes active), OnEnable, Start (at the beginning of the first
// frame after it was added, before that frame's fixed steps), FixedUpdate (each fixed step),
// Update, LateUpdate (each frame), OnDisable, OnDestroy (at the end of the frame it was destroyed in).
//
// The repeated hooks (FixedUpdate, Update, LateUpdate and the application notices) are called
// only on components whose class overrides them, which the engine learns from the class when
// the component is made (GameObject::AddComponent<T>, MakeComponent<T>). An override is all it
// takes; an override need not call the base hook, which does nothing.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/Object.h"
#include "platform/detail/FrameHooks.h"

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
  /// Around a change of the object's parent (Transform::SetParent), before and after it.
  virtual void OnBeforeTransformParentChanged() {}
  virtual void OnTransformParentChanged() {}

 private:
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  friend class Scene;
  template <class T, class... Args>
  friend std::unique_ptr<T> MakeComponent(Args&&... args);
  /// Brings Awake/OnEnable/OnDisable up to date with the object's state.
  void RefreshState();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableNotified_ = false;
  bool started_ = false;
  bool destroyed_ = false;  // OnDestroy has run
  /// The repeated hooks the engine calls (detail::FrameHookBits). A component handed over
  /// without its class being known has them all.
  std::uint8_t frameHooks_ = detail::kAllFrameHooks;
  /// Where the component stands in each of the engine's lists (detail::ComponentList).
  detail::ListSlots listSlots_ = detail::kNoListSlots;
};

/// A new component of class T, made with `args`, that knows which repeated hooks T overrides.
/// For code that makes components to hand to GameObject::AddComponent(std::unique_ptr), such as
/// a file loader; a component made otherwise gets every repeated hook called.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "MakeComponent makes components");
  auto made = std::make_unique<T>(std::forward<Args>(args)...);
  static_cast<Component&>(*made).frameHooks_ = detail::FrameHooksOf<T>();
  return made;
}

}  // namespace platform

// Component::GetComponent and the rest of the object model.
#include "platform/GameObject.h"
