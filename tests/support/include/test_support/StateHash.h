// SPDX-License-Identifier: MIT
// A hash of a run's state for determinism checks: FNV-1a over texts and rounded numbers.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace test_support {

/// FNV-1a, 64 bits.
class StateHash {
 public:
  void Add(std::string_view text) {
    for (unsigned char ch : text) {
      value_ ^= ch;
      value_ *= 0x100000001b3ull;
    }
    value_ ^= 0xff;  // a field separator
    value_ *= 0x100000001b3ull;
  }
  /// Rounded to 1e-4 (a tenth of a millimetre for positions): -0 and 0 agree, and so do builds
  /// that differ in the last bits.
  void Add(float v) { Add(fmt::format("{}", std::llround(static_cast<double>(v) * 1e4))); }
  void Add(double v) { Add(fmt::format("{}", std::llround(v * 1e4))); }
  void Add(const glm::vec3& v) {
    for (int i = 0; i < 3; ++i) Add(v[i]);
  }
  void Add(const glm::quat& q) {
    for (int i = 0; i < 4; ++i) Add(q[i]);
  }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace test_support
