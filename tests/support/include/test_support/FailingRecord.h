// SPDX-License-Identifier: MIT
// A saved record whose writing fails on demand, as a full or broken disk would fail it: the
// other records of the same save pass are still written.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "foundation/QuillonCommon/SaveSystem/SaveableBase.h"
#include "platform/TypeOf.h"

namespace SaveTests {

class FailingRecord : public QuillonCommon::SaveSystem::SaveableBase {
 public:
  /// While true, every save of this record fails with "no space left on the device".
  bool failing = false;
  std::int32_t value = 0;

  void InitDefaultData() override { value = 0; }

  static void Describe(platform::ClassBuilder<FailingRecord>& c) {
    c.Name("SaveTests.FailingRecord", "Game");
    c.Property(
        "value",
        [](const FailingRecord& r) {
          if (r.failing) throw std::runtime_error("no space left on the device");
          return r.value;
        },
        [](FailingRecord& r, std::int32_t v) { r.value = v; });
  }
};

}  // namespace SaveTests
