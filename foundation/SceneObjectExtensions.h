// SPDX-License-Identifier: MIT
// Small operations on scene objects, components and transforms. Destruction is the engine's:
// deferred to the end of the frame.
#pragma once

#include <type_traits>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Transform.h"

class SceneObjectExtensions {
 public:
  /// Destroys the object's T component when it has one; nothing for no object.
  template <class T>
  static void RemoveComponentIfExists(platform::GameObject* object) {
    if (object == nullptr) return;
    if (T* component = object->GetComponent<T>()) platform::Destroy(*component);
  }

  /// The object's T component, added when missing; null for no object.
  template <class T>
  static T* AddMissingComponent(platform::GameObject* object) {
    if (object == nullptr) return nullptr;
    if (T* existing = object->GetComponent<T>()) return existing;
    return &object->AddComponent<T>();
  }

  /// True while the object (or the component's scene object) exists: neither null nor
  /// destroyed. An object whose destroy is pending still exists until the end of the frame.
  template <class T>
  requires std::is_base_of_v<platform::Object, T>
  static bool IsValid(const platform::Ref<T>& ref) {
    T* object = ref.Get();
    if (object == nullptr) return false;
    if constexpr (std::is_base_of_v<platform::Component, T>)
      return platform::Ref<platform::GameObject>(&object->GetGameObject()).IsValid();
    else
      return true;
  }

  /// Destroys the scene object of every direct child; nothing for no transform.
  static void DestroyAllChildren(platform::Transform* transform);
  /// Destroys the scene objects of the first `count` direct children in child order; fewer
  /// children destroys them all, a count of zero or less none.
  static void DestroyChildren(platform::Transform* transform, int count);
  /// Sets the layer of the object and of every descendant, inactive ones included.
  static void SetLayerRecursively(platform::GameObject* object, int layer);
  /// Sets the active state of the component's scene object.
  static void SetActive(platform::Component& component, bool active);
  /// Casts a ray 100 units straight down from the object and moves it to the nearest hit on a
  /// collider of another scene object; with none the object stays.
  static void PinToSurface(platform::GameObject& object);
};
