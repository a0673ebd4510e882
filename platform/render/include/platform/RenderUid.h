// SPDX-License-Identifier: MIT
// A process-unique number for a mesh or texture, so a backend can key what it uploaded by
// something that is never handed out twice (an address can be reused once the object is gone).
// Copying or assigning an object gives the copy a new number: its contents may differ from
// what the backend holds for the original.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

class RenderUid {
 public:
  RenderUid() : value_(Next()) {}
  RenderUid(const RenderUid&) : value_(Next()) {}
  RenderUid& operator=(const RenderUid&) {
    value_ = Next();
    return *this;
  }
  std::uint64_t Value() const { return value_; }

 private:
  static std::uint64_t Next() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
  std::uint64_t value_;
};

}  // namespace platform
