// SPDX-License-Identifier: MIT
// A fixture for tests that run the game's own scenes: a fresh engine, data folder and
// preference store, a private copy of the assets folder (tests may change files in it), the
// vendor stand-ins answering at once.
#pragma once

#include <filesystem>

#include "platform/Assets.h"
#include "platform/Sdk.h"
#include "platform/SdkSettings.h"
#include "test_support/PrefsFixture.h"

namespace test_support {

class GameAssetsTest : public PrefsEngineTest {
 protected:
  void SetUp() override {
    PrefsEngineTest::SetUp();
    originalAssets_ = platform::Assets::Root();
    std::filesystem::copy(originalAssets_, dir_ / "assets", std::filesystem::copy_options::recursive);
    platform::Assets::SetRoot(dir_ / "assets");
    platform::Sdk::Configure(platform::SdkSettings::Parse(R"({"remoteConfig": {"answerAfterMs": 0}})", "test"));
  }
  void TearDown() override {
    platform::Sdk::Reset();
    PrefsEngineTest::TearDown();
    platform::Assets::SetRoot(originalAssets_);
  }

  std::filesystem::path originalAssets_;
};

}  // namespace test_support
