// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/OrderedDictionary.h"

namespace {

using Dict = platform::OrderedDictionary<std::string, int>;

// Follows one dictionary from c, a, b to a, b, d. Replacing keeps a key's position, while a new
// key goes to the end.
TEST(OrderedDictionary, KeepsInsertionOrderThroughReplaceAndRemove) {
  Dict d{{"c", 1}, {"a", 2}, {"b", 3}};
  d.Set("a", 20);  // replaced in its place
  EXPECT_EQ(d.Keys(), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(d.At("a"), 20);

  // Removing the front entry moves b from position 2 to 1, so positions stored by key must move
  // too.
  EXPECT_TRUE(d.Remove("c"));
  EXPECT_FALSE(d.Remove("c"));
  d.Set("d", 4);
  EXPECT_EQ(d.Keys(), (std::vector<std::string>{"a", "b", "d"}));
  // The index follows the closed gap.
  EXPECT_EQ(d.At("b"), 3);
  EXPECT_EQ(d.At("d"), 4);
  EXPECT_EQ(d.Values(), (std::vector<int>{20, 3, 4}));
}

// Add refuses a key that is already present, whereas Set would replace its value.
TEST(OrderedDictionary, MissingAndDuplicateKeysFail) {
  Dict d;
  d.Add("x", 1);
  EXPECT_THROW(d.Add("x", 2), std::invalid_argument);
  EXPECT_THROW(d.At("y"), std::out_of_range);
  // A marker value, to show that a failed lookup leaves the output untouched.
  int out = 5;
  EXPECT_FALSE(d.TryGetValue("y", out));
  EXPECT_EQ(out, 5);
  EXPECT_TRUE(d.TryGetValue("x", out));
  EXPECT_EQ(out, 1);
  EXPECT_EQ(d.Find("y"), nullptr);
  d.Clear();
  EXPECT_TRUE(d.Empty());
  EXPECT_FALSE(d.ContainsKey("x"));
}

}  // namespace
