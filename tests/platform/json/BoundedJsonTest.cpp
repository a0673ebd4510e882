// SPDX-License-Identifier: MIT
// The bounded parse that every reader of outside JSON goes through: the bounds hold for any
// document, not only for typed ones.
#include <gtest/gtest.h>

#include <string>

#include "platform/BoundedJson.h"

using platform::JsonError;
using platform::kMaxJsonBytes;
using platform::ParseBoundedJson;

TEST(BoundedJson, RefusesTextBeyondTheBoundsWithAClearError) {
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {std::string(kMaxJsonBytes + 1, ' '),
       "malformed JSON: the text is 16777217 bytes, larger than the limit of 16777216 bytes"},
      // Exactly at the size bound the text is let through to the next check.
      {std::string(kMaxJsonBytes, '['), "malformed JSON: nested deeper than 64 levels"},
      {"\xEF\xBB\xBF" + std::string(65, '[') + std::string(65, ']'), "malformed JSON: nested deeper than 64 levels"},
      {R"({"n": 1e400})", "malformed JSON: number overflow"},
      {R"({"n": )", "malformed JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    try {
      (void)ParseBoundedJson(c.text);
      ADD_FAILURE() << "parsed";
    } catch (const JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(ParseBoundedJson("\xEF\xBB\xBF" + std::string(64, '[') + std::string(64, ']')).size(), 1u);
}
