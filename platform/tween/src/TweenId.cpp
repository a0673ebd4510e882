// SPDX-License-Identifier: MIT
#include "platform/TweenId.h"

#include <fmt/format.h>

namespace platform {

// The const_cast lets a const object be held by object_, which is built from a non-const pointer.
TweenId::TweenId(const Object& object) : kind_(Kind::Object), object_(const_cast<Object*>(&object)) {}

// Null changes nothing, so kind_ and object_ keep their member defaults.
TweenId::TweenId(const Object* object) {
  if (object) {
    kind_ = Kind::Object;
    object_ = Ref<Object>(const_cast<Object*>(object));
  }
}

TweenId::TweenId(const void* pointer) {
  if (pointer) {
    kind_ = Kind::Pointer;
    pointer_ = pointer;
  }
}

// Null means either another kind or an object that object_ no longer yields.
Object* TweenId::GetObject() const { return kind_ == Kind::Object ? object_.Get() : nullptr; }

std::string TweenId::ToString() const {
  switch (kind_) {
    case Kind::None:
      return "";
    case Kind::Text:
      return text_;
    case Kind::Integer:
      return std::to_string(integer_);
    case Kind::Object: {
      const Object* o = object_.Get();
      // kind_ stays Object after the object has gone, so a dead reference still prints something.
      return o ? o->Name() : "<destroyed object>";
    }
    case Kind::Pointer:
      return fmt::format("{}", pointer_);
  }
  return "";
}

// Kinds are compared first: Integer 5 and Text "5" differ, although ToString gives "5" for both.
bool operator==(const TweenId& a, const TweenId& b) {
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case TweenId::Kind::None:
      return true;
    case TweenId::Kind::Text:
      return a.text_ == b.text_;
    case TweenId::Kind::Integer:
      return a.integer_ == b.integer_;
    case TweenId::Kind::Object:
      return a.object_ == b.object_;
    case TweenId::Kind::Pointer:
      return a.pointer_ == b.pointer_;
  }
  return false;
}

}  // namespace platform
