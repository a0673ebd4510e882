// SPDX-License-Identifier: MIT
// An engine fixture whose preference store starts empty and is dropped after the test.
// Targets that include it link platform_prefs.
#pragma once

#include "platform/PlayerPrefs.h"
#include "test_support/EngineFixture.h"

namespace test_support {

class PrefsEngineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::PlayerPrefs::Reset();
  }
  void TearDown() override {
    platform::PlayerPrefs::Reset();
    EngineTest::TearDown();
  }
};

}  // namespace test_support
