// SPDX-License-Identifier: MIT
// Which of the engine's repeated hooks a component class overrides, worked out from the class
// at compile time, so that the engine calls them only on the components that have them.
//
// A class that does not declare a hook itself inherits Component's: `&Probe::Update` then has
// type `void (Component::*)()`. A class that overrides it (or has a base that does) gives the
// member pointer the declaring class's type. The probe derives from the class so that protected
// overrides can be named. A final class or a private override cannot be looked at this way; the
// engine then calls that hook as if overridden (correct, only not the cheapest).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace platform {
class Component;
}

namespace platform::detail {

/// Bits of the hooks a component class has.
enum FrameHookBits : std::uint8_t {
  kFixedUpdateHook = 1u << 0,
  kUpdateHook = 1u << 1,
  kLateUpdateHook = 1u << 2,
  /// OnApplicationFocus, OnApplicationPause or OnApplicationQuit.
  kApplicationHooks = 1u << 3,
  kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook | kApplicationHooks,
};

template <class T>
struct FrameHookProbe : T {
  template <class Member, class Base>
  static constexpr bool kDeclaredBelow = !std::is_same_v<Member, Base>;

  static constexpr std::uint8_t Mask() {
    std::uint8_t mask = 0;
    if constexpr (requires { &FrameHookProbe::FixedUpdate; }) {
      if (kDeclaredBelow<decltype(&FrameHookProbe::FixedUpdate), void (Component::*)()>) mask |= kFixedUpdateHook;
    } else {
      mask |= kFixedUpdateHook;
    }
    if constexpr (requires { &FrameHookProbe::Update; }) {
      if (kDeclaredBelow<decltype(&FrameHookProbe::Update), void (Component::*)()>) mask |= kUpdateHook;
    } else {
      mask |= kUpdateHook;
    }
    if constexpr (requires { &FrameHookProbe::LateUpdate; }) {
      if (kDeclaredBelow<decltype(&FrameHookProbe::LateUpdate), void (Component::*)()>) mask |= kLateUpdateHook;
    } else {
      mask |= kLateUpdateHook;
    }
    bool application = true;
    if constexpr (requires {
                    &FrameHookProbe::OnApplicationFocus;
                    &FrameHookProbe::OnApplicationPause;
                    &FrameHookProbe::OnApplicationQuit;
                  }) {
      application = kDeclaredBelow<decltype(&FrameHookProbe::OnApplicationFocus), void (Component::*)(bool)> ||
                    kDeclaredBelow<decltype(&FrameHookProbe::OnApplicationPause), void (Component::*)(bool)> ||
                    kDeclaredBelow<decltype(&FrameHookProbe::OnApplicationQuit), void (Component::*)()>;
    }
    if (application) mask |= kApplicationHooks;
    return mask;
  }
};

/// The engine's lists of components, one per repeated hook (and one of those yet to start).
enum class ComponentList : std::uint8_t { Start, FixedUpdate, Update, LateUpdate, Application, Count };
inline constexpr std::size_t kComponentListCount = static_cast<std::size_t>(ComponentList::Count);
/// A component's place in a list it is not in.
inline constexpr std::uint32_t kNotListed = 0xFFFFFFFFu;
using ListSlots = std::array<std::uint32_t, kComponentListCount>;
inline constexpr ListSlots kNoListSlots = [] {
  ListSlots slots{};
  slots.fill(kNotListed);
  return slots;
}();

/// The hooks of component class T that the engine must call.
template <class T>
constexpr std::uint8_t FrameHooksOf() {
  if constexpr (std::is_final_v<T>)
    return kAllFrameHooks;
  else
    return FrameHookProbe<T>::Mask();
}

}  // namespace platform::detail
