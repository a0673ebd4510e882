// SPDX-License-Identifier: MIT
// The allow-list of type tags: the only classes a "$type" in outside data may name, each with the
// factory that makes a new object of it. A tag that is not registered is refused by the readers.
#pragma once

#include <string_view>

#include "platform/TypeOf.h"

namespace platform {

class TypeRegistry {
 public:
  /// Builds T's description and allows its tag. Registering the same type again does nothing;
  /// a second type with the same tag, or a class without a name, throws std::logic_error.
  template <class T>
  static const ClassDesc& Register() {
    const ClassDesc& desc = ClassOf<T>();
    Add(desc);
    return desc;
  }
  static void Add(const ClassDesc& desc);
  /// The registered class with this tag, or nullptr.
  static const ClassDesc* Find(std::string_view tag);
  static bool Contains(const ClassDesc& desc);
};

}  // namespace platform
