// SPDX-License-Identifier: MIT
// The root of scene objects (game objects and components) and the weak handle to them.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace platform {

/// Base of everything that lives in a scene. Each object owns a slot in the object table; a
/// Ref to it stays valid until the object is really destroyed (end of frame), then reads null.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Unique for the process; never reused.
  std::uint64_t InstanceId() const { return instanceId_; }
  /// True once Destroy was asked for; the object still exists until the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }

  std::uint32_t SlotIndex() const { return slot_; }
  std::uint32_t SlotGeneration() const { return generation_; }

  /// Looks up a live object by slot; null when that generation is gone.
  static Object* Resolve(std::uint32_t slot, std::uint32_t generation);
  /// Number of live objects (tests and benchmarks watch for leaks with it).
  static std::size_t LiveCount();

 protected:
  void MarkDestroyPending() { destroyPending_ = true; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  std::string name_;
  std::uint64_t instanceId_;
  std::uint32_t slot_;
  std::uint32_t generation_;
  bool destroyPending_ = false;
};

/// A generation-checked weak handle. Cheap to copy; `Get()` is null once the object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT: implicit from a pointer, as a handle should be
    if (object) {
      slot_ = object->SlotIndex();
      generation_ = object->SlotGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(Object::Resolve(slot_, generation_));
  }
  bool IsValid() const { return Get() != nullptr; }
  explicit operator bool() const { return IsValid(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  void Reset() { generation_ = 0; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.slot_ == b.slot_ && a.generation_ == b.generation_; }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;  // zero is "null"
};

}  // namespace platform
