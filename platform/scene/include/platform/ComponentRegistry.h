// SPDX-License-Identifier: MIT
// The components that scene and template files may create, by type tag: the field registry's
// allow-list (TypeRegistry) plus the way to make each one and hand it to a game object. A
// component class describes itself (static void Describe(ClassBuilder<T>&), with a Name) and
// is registered once at start-up:
//
//   platform::ComponentRegistry::Register<Game::Route>();
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace platform {

class ComponentRegistry {
 public:
  struct Entry {
    const ClassDesc* cls;
    /// A new component; `described` is set to the same object as the one `cls` describes.
    std::unique_ptr<Component> (*make)(void*& described);
    /// A component of exactly this class, as the object `cls` describes.
    void* (*describedOf)(Component& component);
    /// True when the component is of this class or of a class derived from it.
    bool (*isA)(const Component& component);
  };

  /// Allows T's tag and records how to make a T. Registering again does nothing.
  template <class T>
  static const ClassDesc& Register() {
    static_assert(std::is_base_of_v<Component, T>, "ComponentRegistry registers components");
    static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                  "a registered component needs a public default constructor");
    const ClassDesc& cls = TypeRegistry::Register<T>();
    Add(Entry{&cls,
              [](void*& described) -> std::unique_ptr<Component> {
                auto made = MakeComponent<T>();
                described = made.get();
                return made;
              },
              [](Component& component) -> void* { return static_cast<T*>(&component); },
              [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; }},
        typeid(T));
    return cls;
  }

  /// The registered component class with this tag, or null.
  static const Entry* Find(std::string_view tag);
  /// The entry of the component's own class, or null when that class is not registered.
  static const Entry* FindFor(const Component& component);

 private:
  static void Add(Entry entry, const std::type_info& type);
};

}  // namespace platform
