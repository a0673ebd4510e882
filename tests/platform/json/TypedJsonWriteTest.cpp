// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/TypedJson.h"
#include "tests/platform/json/JsonFixtures.h"

namespace {

using platform::TypedJson;

// Pins down the exact text that TypedJson produces by comparing it with literals. Write gives an
// indented document ending in a newline, while ToJson gives a JSON value whose dump() is the
// compact one-line form used for single values. SetUp registers the fixture shapes before each
// test body runs, and values that cannot be written are expected to throw platform::JsonError.
class TypedJsonWrite : public ::testing::Test {
 protected:
  void SetUp() override { Fixtures::RegisterShapes(); }
};

TEST_F(TypedJsonWrite, WholeDocumentInTheSaveFileFormat) {
  Fixtures::Everything e;
  e.shape->label = "disc";
  // Key order, indentation and the final newline all count in this comparison. An array has no
  // place for a "$type" key, so tagged sequences become objects with their elements under
  // "$values"; "position" stays a bare array and carries no tag.
  EXPECT_EQ(TypedJson::Write(e), R"({
  "$type": "Fixtures.Everything",
  "flag": true,
  "count": 3,
  "big": 1099511627776,
  "ratio": 0.1,
  "precise": 2.5,
  "Name": "Ann",
  "color": "Green",
  "when": "2024-03-05T14:07:09.25Z",
  "position": [
    1.0,
    2.0,
    0.25
  ],
  "origin": {
    "$type": "Fixtures.Point",
    "x": 4,
    "y": 5
  },
  "scores": {
    "$type": "List<int32>",
    "$values": [
      1,
      2
    ]
  },
  "pair": {
    "$type": "float[]",
    "$values": [
      0.5,
      1.0
    ]
  },
  "wallet": {
    "$type": "Dictionary<string, double>",
    "coins": 10.0,
    "keys": 0.0
  },
  "seen": {
    "$type": "Dictionary<Fixtures.Color, bool>",
    "Blue": true
  },
  "byLevel": {
    "$type": "Dictionary<int32, string>",
    "7": "seven"
  },
  "shape": {
    "$type": "Fixtures.Circle",
    "label": "disc",
    "radius": 1.0
  },
  "nothing": null,
  "level": 2,
  "Doubled": 4
}
)");
}

TEST_F(TypedJsonWrite, EmptyContainersAndUnnamedEnumKeysAndValues) {
  platform::OrderedDictionary<Fixtures::Color, std::vector<std::int32_t>> d;
  // Casting 7 gives a key without a name, and the empty list checks that "$values" is still
  // written, as [].
  d.Set(static_cast<Fixtures::Color>(7), {});
  EXPECT_EQ(TypedJson::Write(d), R"({
  "$type": "Dictionary<Fixtures.Color, List<int32>>",
  "7": {
    "$type": "List<int32>",
    "$values": []
  }
}
)");
  // A value without a name is written as its number, which reads back.
  EXPECT_EQ(TypedJson::ToJson(static_cast<Fixtures::Color>(7)).dump(), "7");
  EXPECT_EQ(TypedJson::ToJson(Fixtures::Color::Blue).dump(), R"("Blue")");
}

TEST_F(TypedJsonWrite, VectorsQuaternionsAndArrayFormClassesAreArrays) {
  EXPECT_EQ(TypedJson::ToJson(glm::vec2(1.f, -2.f)).dump(), "[1.0,-2.0]");
  EXPECT_EQ(TypedJson::ToJson(glm::vec3(0.5f, 0.f, 3.f)).dump(), "[0.5,0.0,3.0]");
  // The glm constructor takes w first, so the first argument 0.5 ends up as the last element.
  EXPECT_EQ(TypedJson::ToJson(glm::quat(0.5f, 0.1f, -0.2f, 0.3f)).dump(), "[0.1,-0.2,0.3,0.5]");  // w last
  EXPECT_EQ(TypedJson::ToJson(Fixtures::Tint{0.25f, 1.f, 0.f}).dump(), "[0.25,1.0,0.0]");
}

TEST_F(TypedJsonWrite, NumbersInShortestRoundTripText) {
  struct FloatCase {
    float value;
    const char* text;
  };
  // The text is the shortest that still identifies the same float: 0.1f gives 0.1, not the digits
  // of its value widened to double. Whole numbers keep ".0", negative zero keeps its sign, and the
  // non-finite values become strings because JSON has no number for them.
  const FloatCase floats[] = {{1.f, "1.0"},
                              {0.1f, "0.1"},
                              {1e-7f, "1e-07"},
                              {100.f, "100.0"},
                              {-0.f, "-0.0"},
                              {16777216.f, "16777216.0"},
                              {1.17549435e-38f, "1.1754944e-38"},
                              {std::numeric_limits<float>::max(), "3.4028235e+38"},
                              {std::numeric_limits<float>::infinity(), "\"Infinity\""},
                              {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
                              {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""}};
  for (const auto& c : floats) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TypedJson::ToJson(c.value).dump(), c.text);
  }
  struct DoubleCase {
    double value;
    const char* text;
  };
  // The last case needs all 17 digits, since 0.3 would read back as a different double.
  const DoubleCase doubles[] = {{10.0, "10.0"},
                                {0.1, "0.1"},
                                {1e-7, "1e-07"},
                                {1e17, "1e+17"},
                                {123456789012.0, "123456789012.0"},
                                {0.30000000000000004, "0.30000000000000004"}};
  for (const auto& c : doubles) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TypedJson::ToJson(c.value).dump(), c.text);
  }
}

TEST_F(TypedJsonWrite, ValuesWithoutARepresentationAreRefused) {
  // Entries are written beside the dictionary's own "$type" tag, so a key of that name would clash
  // with it.
  platform::OrderedDictionary<std::string, int> tagKey{{"$type", 1}};
  EXPECT_THROW(TypedJson::Write(tagKey), platform::JsonError);

  // An object of a derived type that was never described cannot name its type.
  struct Anonymous : Fixtures::Shape {};
  Fixtures::Everything e;
  e.shape = std::make_unique<Anonymous>();
  EXPECT_THROW(TypedJson::Write(e), platform::JsonError);
}

TEST_F(TypedJsonWrite, InvalidUtf8InTextIsReplacedNotFatal) {
  const std::string text = TypedJson::Write(std::string("a\xFF"));
  // The byte FF cannot occur in UTF-8; EF BF BD, the encoding of U+FFFD, takes its place and the
  // valid "a" is kept.
  EXPECT_EQ(text, "\"a\xEF\xBF\xBD\"\n");
}

}  // namespace
