// SPDX-License-Identifier: MIT
// A false that depends on a type, for static_assert in a branch that must not be instantiated.
#pragma once

namespace platform::detail {

template <class>
inline constexpr bool kAlwaysFalse = false;

}  // namespace platform::detail
