// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "platform/TypedJson.h"
#include "tests/platform/json/JsonFixtures.h"

namespace {

using Fixtures::Color;
using Fixtures::Everything;
using platform::JsonError;
using platform::TypedJson;
using ::testing::HasSubstr;

class TypedJsonRead : public ::testing::Test {
 protected:
  void SetUp() override {
    Fixtures::RegisterShapes();
    platform::TypeRegistry::Register<Fixtures::Point>();
  }
};

TEST_F(TypedJsonRead, WhatIsWrittenReadsBackTheSame) {
  Everything a;
  a.flag = false;
  a.count = -17;
  a.big = -(std::int64_t{1} << 62);
  a.ratio = 3.4028235e38f;
  a.precise = 1.0 / 3.0;
  a.name = "Zoë \"quoted\"\n";
  a.color = Color::Blue;
  a.when = platform::DateTime::FromParts(1999, 12, 31, 23, 59, 59, 9'999'999);
  a.position = {-1.5f, 1e-7f, 0.f};
  a.origin = {-4, 40};
  a.scores = {3, 1, 2};
  a.pair = {std::numeric_limits<float>::infinity(), -0.f};
  a.wallet.Set("reward", 1e300);
  a.seen.Set(Color::Red, false);
  a.byLevel.Set(-3, "minus three");
  a.shape = std::make_unique<Fixtures::Square>();
  a.shape->label = "box";
  a.nothing = std::make_unique<Fixtures::Circle>();
  a.SetLevel(11);
  const std::string text = TypedJson::Write(a);

  Everything b;
  b.scores.clear();  // lists append to what is there
  b.shape.reset();
  TypedJson::Fill(text, b);
  EXPECT_EQ(TypedJson::Write(b), text);
  EXPECT_EQ(b.when.Kind(), platform::DateTimeKind::Unspecified);
  EXPECT_TRUE(std::signbit(b.pair[1]));
  EXPECT_EQ(b.Level(), 11);
  EXPECT_NE(dynamic_cast<Fixtures::Square*>(b.shape.get()), nullptr);
}

TEST_F(TypedJsonRead, FillsInPlaceMergingDictionariesAndAppendingLists) {
  Everything e;
  e.shape->label = "kept";
  Fixtures::Shape* const originalShape = e.shape.get();
  TypedJson::Fill(R"({
    "$type": "Some.Other.Record, Elsewhere",
    "count": 9,
    "unknownMember": {"deep": [1, 2, {"x": null}]},
    "wallet": {"$type": "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.Double, mscorlib]], mscorlib",
               "keys": 5.0, "reward": 1},
    "seen": {"Red": true, "2": false},
    "byLevel": {"12": "twelve"},
    "scores": {"$type": "System.Collections.Generic.List`1[[System.Int32, mscorlib]], mscorlib", "$values": [7]},
    "pair": [2.0, 3.0],
    "origin": {"$type": "Fixtures.Point, Game", "y": 50},
    "color": "Red",
    "shape": {"$type": "Fixtures.Circle, Game", "radius": 3.0},
    "nothing": {"$type": "Fixtures.Square, Game", "side": 2.5},
    "Doubled": 100,
    "secret": "changed",
    "Level": 50
  })",
                  e);

  EXPECT_EQ(e.count, 9);
  EXPECT_EQ(e.name, "Ann");  // absent: default kept
  EXPECT_EQ(e.wallet,
            (platform::OrderedDictionary<std::string, double>{{"coins", 10.0}, {"keys", 5.0}, {"reward", 1.0}}));
  EXPECT_EQ(e.seen, (platform::OrderedDictionary<Color, bool>{{Color::Blue, false}, {Color::Red, true}}));
  EXPECT_EQ(e.byLevel.Keys(), (std::vector<std::int32_t>{7, 12}));
  EXPECT_EQ(e.scores, (std::vector<std::int32_t>{1, 2, 7}));
  EXPECT_EQ(e.pair, (std::array<float, 2>{2.f, 3.f}));
  EXPECT_EQ(e.origin.x, 4);
  EXPECT_EQ(e.origin.y, 50);
  EXPECT_EQ(e.color, Color::Red);
  // Same tagged type: the existing object is filled, not replaced.
  ASSERT_EQ(e.shape.get(), originalShape);
  EXPECT_EQ(e.shape->label, "kept");
  EXPECT_EQ(static_cast<Fixtures::Circle*>(e.shape.get())->radius, 3.0);
  auto* square = dynamic_cast<Fixtures::Square*>(e.nothing.get());
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->side, 2.5);
  EXPECT_EQ(e.Level(), 2);  // read-only and ignored members are not read
  EXPECT_EQ(e.secret, "not saved");
}

TEST_F(TypedJsonRead, OwningPointersAreReplacedByOtherTypesAndEmptiedByNull) {
  Everything e;
  TypedJson::Fill(R"({"shape": {"$type": "Fixtures.Square, Game", "label": "sq"}, "nothing": null})", e);
  auto* square = dynamic_cast<Fixtures::Square*>(e.shape.get());
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->label, "sq");
  EXPECT_EQ(e.nothing, nullptr);

  // Without a tag an existing object is filled; an empty pointer gets the declared class, which
  // here is a plain Shape.
  TypedJson::Fill(R"({"shape": {"label": "again"}, "nothing": {"label": "base"}})", e);
  EXPECT_EQ(e.shape.get(), square);
  EXPECT_EQ(square->label, "again");
  ASSERT_NE(e.nothing, nullptr);
  const Fixtures::Shape& created = *e.nothing;
  EXPECT_EQ(typeid(created), typeid(Fixtures::Shape));

  TypedJson::Fill(R"({"shape": null})", e);
  EXPECT_EQ(e.shape, nullptr);
}

TEST_F(TypedJsonRead, ByteOrderMarkIsSkippedAndNestingUpToTheLimitIsAccepted) {
  Everything e;
  TypedJson::Fill("\xEF\xBB\xBF{\"count\": 4}", e);
  EXPECT_EQ(e.count, 4);

  auto nested = [](int depth) {
    // The root object is one level; the unknown member holds the rest.
    return "{\"u\": " + std::string(static_cast<std::size_t>(depth - 1), '[') +
           std::string(static_cast<std::size_t>(depth - 1), ']') + ", \"count\": 5}";
  };
  TypedJson::Fill(nested(TypedJson::kMaxDepth), e);
  EXPECT_EQ(e.count, 5);
  EXPECT_THROW(TypedJson::Fill(nested(TypedJson::kMaxDepth + 1), e), JsonError);
  // Brackets inside strings do not count.
  TypedJson::Fill("{\"Name\": \"" + std::string(200, '[') + "\"}", e);
  EXPECT_EQ(e.name, std::string(200, '['));
}

TEST_F(TypedJsonRead, FloatsReadBackToTheSameBits) {
  const float floats[] = {
      0.1f,       1e-7f, 3.4028235e38f, -3.4028235e38f, std::numeric_limits<float>::denorm_min(), 1.17549435e-38f,
      16777217.f, 0.3f,  -0.f};
  for (const float f : floats) {
    SCOPED_TRACE(f);
    float back = 0;
    TypedJson::Fill(TypedJson::Write(f), back);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f));
  }
  double nan = 0;
  TypedJson::Fill("\"NaN\"", nan);
  EXPECT_TRUE(std::isnan(nan));
  const double doubles[] = {0.1, 1.0 / 3.0, 5e-324, 1.7976931348623157e308, 123456789012345678.0};
  for (const double d : doubles) {
    SCOPED_TRACE(d);
    double back = 0;
    TypedJson::Fill(TypedJson::Write(d), back);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(d));
  }
}

TEST_F(TypedJsonRead, VectorsAndQuaternionsFillComponentByComponent) {
  const glm::quat q(0.5f, 0.1f, -0.2f, 0.3f);  // w first
  EXPECT_EQ(TypedJson::ToJson(q).dump(),
            R"({"$type":"Platform.Quaternion, Platform","x":0.1,"y":-0.2,"z":0.3,"w":0.5})");
  glm::quat back(1.f, 0.f, 0.f, 0.f);
  TypedJson::Fill(TypedJson::Write(q), back);
  EXPECT_EQ(back, q);

  glm::vec2 v(1.f, 2.f);
  TypedJson::Fill(R"({"y": 0.75})", v);
  EXPECT_EQ(v, glm::vec2(1.f, 0.75f));
}

TEST_F(TypedJsonRead, MalformedOrUnsuitableInputFailsNamingTheMemberAndChangesNothing) {
  const std::string deep = "{\"u\": " + std::string(100, '[') + std::string(100, ']') + "}";
  struct Case {
    std::string json;
    const char* message;
  };
  const Case cases[] = {
      {"", "malformed JSON"},
      {"{\"count\": 4", "malformed JSON"},
      {"not json", "malformed JSON"},
      {"{\"count\": 4,}", "malformed JSON"},
      {"{\"name\": \"\xFF\"}", "malformed JSON"},
      {deep, "nested deeper than 64 levels"},
      {"[1, 2]", "document: expected an object"},
      {R"({"count": 9, "Name": "Bob", "big": "three"})", "member 'big': expected an integer, found the text \"three\""},
      {R"({"count": 2.5})", "member 'count': expected an integer, found 2.5"},
      {R"({"count": 3000000000})", "member 'count': 3000000000 is out of range"},
      {R"({"big": 9223372036854775808})", "member 'big': 9223372036854775808 is out of range"},
      {R"({"flag": 1})", "member 'flag': expected true or false, found 1"},
      {R"({"ratio": 1e39})", "member 'ratio': 1e+39 is out of range for a float"},
      {R"({"precise": "many"})", "member 'precise': expected a number"},
      {R"({"Name": null})", "member 'Name': expected text, found null"},
      {R"({"when": "yesterday"})", "member 'when': \"yesterday\" is not an ISO 8601 date"},
      {R"({"color": "Purple"})", "member 'color': \"Purple\" is not a name of Fixtures.Color"},
      {R"({"position": {"x": "left"}})", "member 'position.x': expected a number"},
      {R"({"count": 9, "wallet": {"keys": 5.0, "coins": "lots"}})", "member 'wallet[\"coins\"]': expected a number"},
      {R"({"byLevel": {"seven": "x"}})", "member 'byLevel[\"seven\"]': the key \"seven\" is not an integer"},
      {R"({"seen": {"Purple": true}})", "member 'seen[\"Purple\"]': \"Purple\" is not a name of Fixtures.Color"},
      {R"({"wallet": [1.0]})", "member 'wallet': expected an object, found an array"},
      {R"({"scores": {"$values": [1, "x"]}})", "member 'scores[1]': expected an integer"},
      {R"({"scores": {"$type": "System.Collections.Generic.List`1[[System.Int32, mscorlib]], mscorlib"}})",
       "member 'scores': \"$values\" is missing"},
      {R"({"scores": 4})", "member 'scores': expected a list, found 4"},
      {R"({"pair": {"$values": [1.0]}})", "member 'pair': expected 2 elements, found 1"},
      {R"({"origin": null})", "member 'origin': expected an object, found null"},
      {R"({"origin": {"$type": "Evil.Type, Evil"}})", "member 'origin': type tag \"Evil.Type, Evil\" is not allowed"},
      {R"({"origin": {"$type": "Fixtures.Circle, Game"}})",
       "member 'origin': type tag \"Fixtures.Circle, Game\" does not fit"},
      {R"({"wallet": {"$type": "Evil.Type, Evil"}})", "member 'wallet': type tag \"Evil.Type, Evil\" is not allowed"},
      {R"({"shape": {"$type": "System.Diagnostics.Process, System"}})",
       "member 'shape': type tag \"System.Diagnostics.Process, System\" is not allowed"},
      {R"({"shape": {"$type": "Fixtures.Unlisted, Game"}})",
       "member 'shape': type tag \"Fixtures.Unlisted, Game\" is not allowed"},
      {R"({"shape": {"$type": "Fixtures.Point, Game"}})",
       "member 'shape': type tag \"Fixtures.Point, Game\" is not a Fixtures.Shape"},
      {R"({"shape": {"$type": 7}})", "member 'shape': \"$type\" is not text"},
      {R"({"shape": 5})", "member 'shape': expected an object or null, found 5"},
      {R"({"nothing": {"$type": "Fixtures.Square, Game", "side": true}})", "member 'nothing.side': expected a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Everything e;
    const std::string before = TypedJson::Write(e);
    try {
      TypedJson::Fill(c.json, e);
      ADD_FAILURE() << "accepted";
    } catch (const JsonError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
    EXPECT_EQ(TypedJson::Write(e), before);
  }
}

}  // namespace
