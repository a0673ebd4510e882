// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "Options.h"

using app::ParseOptions;

// Hands argument lists straight to ParseOptions, without a program name in front, and checks the
// fields or the error text it returns. A refusal is reported in the result's error string, which
// stays empty for an accepted command line.
TEST(Options, HeadlessRunWithDataFolder) {
  const auto r = ParseOptions({"--headless", "--data-dir", "/tmp/x", "--frames", "10", "--frame-seconds", "0.02"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 10);
  EXPECT_FLOAT_EQ(r.options.frameSeconds, 0.02f);
  EXPECT_EQ(r.options.dataDir->string(), "/tmp/x");
}

// A screenshot run leaves the headless flag false, so code asking whether there is a window has to
// use RunsWithoutWindow, which covers both kinds of run.
TEST(Options, APictureRunStepsLikeAHeadlessOne) {
  const auto r = ParseOptions({"--screenshot", "shot.png", "--frames", "300", "--autostart"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.screenshot->string(), "shot.png");
  EXPECT_FALSE(r.options.headless);
  EXPECT_TRUE(app::RunsWithoutWindow(r.options));
  EXPECT_FALSE(app::RunsWithoutWindow(ParseOptions({}).options));
}

TEST(Options, BadCommandLinesAreRefusedWithAReason) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--frames"}, "option --frames needs a value"},
      {{"--frames", "ten"}, "--frames takes a whole number of frames, not 'ten'"},
      {{"--frames", "-3"}, "--frames takes a whole number of frames, not '-3'"},
      {{"--frame-seconds", "0"}, "--frame-seconds takes a length in seconds above 0 and at most 1, not '0'"},
      {{"--headless"}, "--headless needs --frames N"},
      {{"--fly"}, "unknown option '--fly' (see game --help)"},
      {{"--screenshot", "shot.png"}, "--screenshot needs --frames N"},
      {{"--screenshot"}, "option --screenshot needs a value"},
      {{"--screenshot", "", "--frames", "3"}, "--screenshot takes the PNG file to write"},
  };
  // Messages are compared whole, so rewording one in the parser means editing the table. "-3" is
  // taken as the value of --frames and refused as a number, not as an unknown option.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(ParseOptions(c.args).error, c.error);
  }
}
