// SPDX-License-Identifier: MIT
// The ticket the store hands out for one in-app review flow; launching the flow needs it.
#pragma once

#include <cstdint>

namespace platform {

struct ReviewInfo {
  std::uint64_t id = 0;
  bool IsValid() const noexcept { return id != 0; }
};

}  // namespace platform
