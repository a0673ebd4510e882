// SPDX-License-Identifier: MIT
// What a tween is known by: its id (text, integer, scene object or plain pointer) and its target
// (a scene object or plain pointer). Scene objects are held by generation-checked handle, so an id
// or target never matches a later object that happens to reuse the same memory or slot.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Object.h"

namespace platform {

class TweenId {
 public:
  /// No id.
  TweenId() = default;
  TweenId(const char* text) : TweenId(std::string(text)) {}                 // NOLINT: ids read like values
  TweenId(std::string_view text) : TweenId(std::string(text)) {}            // NOLINT
  TweenId(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}  // NOLINT
  template <std::integral I>
  requires(!std::same_as<I, bool>) TweenId(I value)
      : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}  // NOLINT
  TweenId(const Object& object);                                             // NOLINT
  /// A null object gives no id.
  TweenId(const Object* object);  // NOLINT
  /// Any other address, compared as an address.
  TweenId(const void* pointer);  // NOLINT

  bool IsNone() const { return kind_ == Kind::None; }
  bool IsObject() const { return kind_ == Kind::Object; }
  /// The scene object, or null when this is not an object id or the object is gone.
  Object* GetObject() const;
  /// True for an object id whose object has been destroyed.
  bool IsGone() const { return IsObject() && GetObject() == nullptr; }
  /// For log lines.
  std::string ToString() const;

  friend bool operator==(const TweenId& a, const TweenId& b);

 private:
  enum class Kind { None, Text, Integer, Object, Pointer };
  Kind kind_ = Kind::None;
  std::string text_;
  std::int64_t integer_ = 0;
  Ref<Object> object_;
  const void* pointer_ = nullptr;
};

}  // namespace platform
