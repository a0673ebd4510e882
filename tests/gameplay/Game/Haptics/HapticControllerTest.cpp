// SPDX-License-Identifier: MIT
// The haptics service against the SDK stand-in, which records each call to its calls file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/Game/Haptics/HapticController.h"
#include "platform/Sdk.h"
#include "tests/platform/sdk/SdkTestSupport.h"

using Game::Haptics::HapticController;
using platform::HapticPattern;

namespace {

// Drives a HapticController through on, off and on again, then compares what reached the platform
// layer with one expected list. Calls() reads the recorded calls back, one JSON object per line,
// and keeps the haptics ones in file order as short strings. A single comparison therefore checks
// the patterns, the fallback flag, the order and that nothing extra was sent.
class HapticControllerTest : public sdk_test::SdkTest {
 protected:
  // The haptics calls, as "Play Pattern fallback" or "Cancel".
  static std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    std::ifstream file(platform::Sdk::CallsFilePath());
    std::string line;
    while (std::getline(file, line)) {
      auto j = nlohmann::json::parse(line);
      if (j["service"] != "haptics") continue;
      std::string call = j["call"];
      // The suffix appears only when the flag is true, so a bare "Play Success" in an expected
      // list also asserts that fallback was false.
      if (call == "Play")
        call += " " + j["args"]["pattern"].get<std::string>() +
                (j["args"]["fallbackToVibration"].get<bool>() ? " fallback" : "");
      calls.push_back(call);
    }
    return calls;
  }
};

TEST_F(HapticControllerTest, PlaysPatternsWithoutVibrationFallbackOnlyWhileOn) {
  HapticController haptics;
  EXPECT_TRUE(haptics.IsHapticOn());
  haptics.Trigger(HapticPattern::HeavyImpact);
  haptics.ButtonClickHaptic();
  haptics.SetState(false);
  haptics.Trigger(HapticPattern::MediumImpact);
  haptics.ButtonClickHaptic();
  haptics.SetState(true);
  haptics.Trigger(HapticPattern::Success);
  haptics.Dispose();
  // The two requests made while off leave no entry. LightImpact comes from the button click,
  // Cancel from Dispose.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Play HeavyImpact", "Play LightImpact", "Play Success", "Cancel"}));
}

}  // namespace
