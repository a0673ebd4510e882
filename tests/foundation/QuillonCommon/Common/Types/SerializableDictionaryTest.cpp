// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/QuillonCommon/Common/Types/SerializableDictionary.h"
#include "platform/TypedJson.h"

namespace {

using QuillonCommon::Common::Types::SerializableDictionary;
using QuillonCommon::Common::Types::SerializableDictionaryStorage;

using TextToNumber = SerializableDictionary<std::string, double>;

// Checks a dictionary that keeps the order of insertion and moves its entries through two optional
// parallel arrays when it is serialized. OnBeforeSerialize fills the arrays from the entries, and
// OnAfterDeserialize rebuilds the entries from them and then drops the arrays. Other tests cover
// the storage form that wraps values in records, the plain dictionary calls, and the typed JSON
// form, which does not use the arrays.
TEST(SerializableDictionary, EmptyDictionaryGivesEmptyArraysAndComesBackWithout) {
  TextToNumber d;
  d.OnBeforeSerialize();
  ASSERT_TRUE(d.m_Keys && d.m_Values);
  EXPECT_TRUE(d.m_Keys->empty());
  EXPECT_TRUE(d.m_Values->empty());
  d.OnAfterDeserialize();
  EXPECT_EQ(d.Count(), 0u);
  EXPECT_FALSE(d.m_Keys.has_value());
  EXPECT_FALSE(d.m_Values.has_value());
}

TEST(SerializableDictionary, RebuildKeepsTheLaterValueOfARepeatedKeyAndSkipsMismatchedArrays) {
  TextToNumber d{{"x", 9}};
  // Three keys against two values: the rebuild refuses the pair and leaves the earlier entry "x"
  // in place.
  d.m_Keys = std::vector<std::string>{"a", "b", "c"};
  d.m_Values = std::vector<double>{1, 2};
  d.OnAfterDeserialize();
  EXPECT_EQ(d, (TextToNumber{{"x", 9}}));
  EXPECT_TRUE(d.m_Keys && d.m_Values);  // both kept as they were

  // The repeated "a" keeps its first position but takes the later value, 3. The old entry "x"
  // goes, since a successful rebuild replaces the contents.
  d.m_Keys = std::vector<std::string>{"a", "b", "a"};
  d.m_Values = std::vector<double>{1, 2, 3};
  d.OnAfterDeserialize();
  EXPECT_EQ(d.Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(d.At("a"), 3);
  EXPECT_EQ(d.At("b"), 2);
  EXPECT_FALSE(d.m_Keys || d.m_Values);
}

TEST(SerializableDictionary, StorageFormWrapsEachValueInARecord) {
  using Wrapped = SerializableDictionary<std::int32_t, std::string, SerializableDictionaryStorage<std::string>>;
  Wrapped d{{3, "three"}, {1, "one"}};
  d.OnBeforeSerialize();
  ASSERT_EQ(d.m_Values->size(), 2u);
  // The order is that of insertion, 3 before 1, not sorted by key.
  EXPECT_EQ((*d.m_Keys), (std::vector<std::int32_t>{3, 1}));
  EXPECT_EQ((*d.m_Values)[0].data, "three");
  EXPECT_EQ((*d.m_Values)[1].data, "one");
  // Clears the entries but not the arrays, so the next call has something to rebuild from.
  d.Clear();
  d.OnAfterDeserialize();
  EXPECT_EQ(d, (Wrapped{{3, "three"}, {1, "one"}}));
  // This text is what JSON carries as "$type", so a changed spelling also changes the written
  // form.
  EXPECT_EQ(platform::TypeOf<Wrapped>().Tag(),
            "QuillonCommon.Common.Types.SerializableDictionary<int32, string, "
            "QuillonCommon.Common.Types.SerializableDictionary.Storage<string>>");
}

TEST(SerializableDictionary, BehavesAsADictionary) {
  TextToNumber d;
  d.Set("coins", 1);
  d.Set("coins", 2);  // the indexer write replaces
  d.Add("keys", 0);
  // Unlike Set, Add refuses a key that is already there.
  EXPECT_THROW(d.Add("keys", 5), std::invalid_argument);
  EXPECT_THROW(d.At("missing"), std::out_of_range);
  // Removing a pair needs both key and value to match; "coins" holds 2, not 7, so the entry stays.
  EXPECT_FALSE(d.Remove(TextToNumber::Pair{"coins", 7}));
  EXPECT_TRUE(d.Contains(TextToNumber::Pair{"coins", 2}));
  EXPECT_TRUE(d.Remove(TextToNumber::Pair{"coins", 2}));
  EXPECT_FALSE(d.Remove("coins"));
  // Replaces what was there, including "keys", and treats a repeated key like a rebuild: first
  // place, last value.
  d.CopyFrom(std::vector<std::pair<std::string, double>>{{"b", 1}, {"a", 2}, {"b", 3}});
  EXPECT_EQ(d.Keys(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(d.At("b"), 3);
}

TEST(SerializableDictionary, SaveFilesSeeOnlyTheEntries) {
  TextToNumber d{{"coins", 10}, {"keys", 0}};
  d.OnBeforeSerialize();  // the parallel arrays are never written
  EXPECT_EQ(platform::TypedJson::Write(d), R"({
  "$type": "QuillonCommon.Common.Types.SerializableDictionary<string, double>",
  "coins": 10.0,
  "keys": 0.0
}
)");
  // Fill merges into the existing entries: "coins" is overwritten, "gems" is untouched because the
  // text lacks it, and "keys" is added.
  TextToNumber loaded{{"coins", 1}, {"gems", 4}};
  platform::TypedJson::Fill(R"({"keys": 2.0, "coins": 3.0})", loaded);
  EXPECT_EQ(loaded, (TextToNumber{{"coins", 3}, {"gems", 4}, {"keys", 2}}));
}

}  // namespace
