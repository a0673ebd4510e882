// SPDX-License-Identifier: MIT
// The installers that a scene file's context may list, by type tag. An installer is a plain
// platform::Installer whose editor-set fields (asset references, references to the scene's
// objects) are described; it is registered once at start-up:
//
//   platform::InstallerRegistry::Register<Installers::GameSceneInstaller>();
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/Installer.h"
#include "platform/TypeRegistry.h"

namespace platform {

class InstallerRegistry {
 public:
  struct Entry {
    const ClassDesc* cls;
    /// A new installer; `described` is set to the same object as the one `cls` describes.
    std::unique_ptr<Installer> (*make)(void*& described);
  };

  /// Allows T's tag and records how to make a T. Registering again does nothing.
  template <class T>
  static const ClassDesc& Register() {
    static_assert(std::is_base_of_v<Installer, T>, "InstallerRegistry registers platform::Installer classes");
    static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                  "a registered installer needs a public default constructor");
    const ClassDesc& cls = TypeRegistry::Register<T>();
    Add(Entry{&cls, [](void*& described) -> std::unique_ptr<Installer> {
                auto made = std::make_unique<T>();
                described = made.get();
                return made;
              }});
    return cls;
  }

  /// The registered installer class with this tag, or null.
  static const Entry* Find(std::string_view tag);

 private:
  static void Add(Entry entry);
};

}  // namespace platform
