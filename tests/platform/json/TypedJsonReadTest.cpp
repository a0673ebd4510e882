// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "platform/Log.h"
#include "platform/TypedJson.h"
#include "tests/platform/json/JsonFixtures.h"

namespace {

using Fixtures::Color;
using Fixtures::Everything;
using platform::JsonError;
using platform::TypedJson;
using ::testing::HasSubstr;

// Checks what reading does to an existing object: round trips, filling in place, creation by tag,
// logging and refusals. Many tests start from a default Everything, fill it from JSON and compare
// its members, the text written back or the captured log. The fixture fills the type registry
// first, because tagged shapes are refused otherwise. Two rules shape the expected values: lists
// append while dictionaries merge by key, and a document that fails leaves its target as it was.
class TypedJsonRead : public ::testing::Test {
 protected:
  // Runs before each test, so within one process the same types are registered repeatedly and
  // Register has to accept that.
  void SetUp() override {
    Fixtures::RegisterShapes();
    // Point is no Shape. It is registered so that its tag passes the registry and reaches the
    // later check, which reports "is not a Fixtures.Shape" instead of "is not allowed".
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
  // Non-ASCII text, quotes and a line break need correct encoding and escaping to survive the
  // trip.
  a.name = "Zoë \"quoted\"\n";
  a.color = Color::Blue;
  // No kind is given here, while a default Everything holds a Utc date, so the Unspecified found
  // in b must come from the text.
  a.when = platform::DateTime::FromParts(1999, 12, 31, 23, 59, 59, 9'999'999);
  a.position = {-1.5f, 1e-7f, 0.f};
  a.origin = {-4, 40};
  a.scores = {3, 1, 2};
  // JSON has no number for infinity, and -0 compares equal to 0, which is why the sign bit is
  // checked separately below.
  a.pair = {std::numeric_limits<float>::infinity(), -0.f};
  a.wallet.Set("reward", 1e300);
  a.seen.Set(Color::Red, false);
  a.byLevel.Set(-3, "minus three");
  // A Square in place of the default Circle, so b can get the right class only through the tag.
  a.shape = std::make_unique<Fixtures::Square>();
  a.shape->label = "box";
  a.nothing = std::make_unique<Fixtures::Circle>();
  a.SetLevel(11);
  const std::string text = TypedJson::Write(a);

  Everything b;
  b.scores.clear();  // lists append to what is there
  // Leaves the pointer empty, so the read has to create the object instead of filling one already
  // there.
  b.shape.reset();
  TypedJson::Fill(text, b);
  // Comparing the two texts covers the written members at once; the checks after it look at
  // details directly on the object.
  EXPECT_EQ(TypedJson::Write(b), text);
  EXPECT_EQ(b.when.Kind(), platform::DateTimeKind::Unspecified);
  EXPECT_TRUE(std::signbit(b.pair[1]));
  EXPECT_EQ(b.Level(), 11);
  EXPECT_NE(dynamic_cast<Fixtures::Square*>(b.shape.get()), nullptr);
}

TEST_F(TypedJsonRead, FillsInPlaceMergingDictionariesAndAppendingLists) {
  Everything e;
  e.shape->label = "kept";
  // Kept to tell filling the same object apart from replacing it with an equal one.
  Fixtures::Shape* const originalShape = e.shape.get();
  // The root's $type names no known type and is passed over, whereas a member's tag is checked.
  // The unknown member is skipped with all its nested content.
  TypedJson::Fill(R"({
    "$type": "Some.Other.Record",
    "count": 9,
    "unknownMember": {"deep": [1, 2, {"x": null}]},
    "wallet": {"$type": "Dictionary<string, double>", "keys": 5.0, "reward": 1},
    "seen": {"Red": true, "2": false},
    "byLevel": {"12": "twelve"},
    "scores": {"$type": "List<int32>", "$values": [7]},
    "pair": [2.0, 3.0],
    "origin": {"$type": "Fixtures.Point", "y": 50},
    "color": "Red",
    "shape": {"$type": "Fixtures.Circle", "radius": 3.0},
    "nothing": {"$type": "Fixtures.Square", "side": 2.5},
    "Doubled": 100,
    "secret": "changed",
    "Level": 50
  })",
                  e);

  EXPECT_EQ(e.count, 9);
  EXPECT_EQ(e.name, "Ann");  // absent: default kept
  // The default holds coins 10 and keys 0: coins is absent from the document and stays, keys is
  // overwritten in place, and reward is added at the end.
  EXPECT_EQ(e.wallet,
            (platform::OrderedDictionary<std::string, double>{{"coins", 10.0}, {"keys", 5.0}, {"reward", 1.0}}));
  // The key "2" is read as the number of Blue, so it overwrites the existing entry instead of
  // adding a second one.
  EXPECT_EQ(e.seen, (platform::OrderedDictionary<Color, bool>{{Color::Blue, false}, {Color::Red, true}}));
  EXPECT_EQ(e.byLevel.Keys(), (std::vector<std::int32_t>{7, 12}));
  EXPECT_EQ(e.scores, (std::vector<std::int32_t>{1, 2, 7}));
  // A fixed array is overwritten position by position; appending applies to lists, as with scores
  // above.
  EXPECT_EQ(e.pair, (std::array<float, 2>{2.f, 3.f}));
  // The document gives only y, so x keeps its default: a nested object is filled in place too.
  EXPECT_EQ(e.origin.x, 4);
  EXPECT_EQ(e.origin.y, 50);
  EXPECT_EQ(e.color, Color::Red);
  // Same tagged type: the existing object is filled, not replaced.
  ASSERT_EQ(e.shape.get(), originalShape);
  EXPECT_EQ(e.shape->label, "kept");
  EXPECT_EQ(static_cast<Fixtures::Circle*>(e.shape.get())->radius, 3.0);
  // The pointer was empty, so the object was created from its tag.
  auto* square = dynamic_cast<Fixtures::Square*>(e.nothing.get());
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->side, 2.5);
  EXPECT_EQ(e.Level(), 2);  // read-only and ignored members are not read
  EXPECT_EQ(e.secret, "not saved");
}

TEST_F(TypedJsonRead, OwningPointersAreReplacedByOtherTypesAndEmptiedByNull) {
  Everything e;
  // The default shape is a Circle, so the Square tag forces a replacement; null for a pointer that
  // is already empty changes nothing.
  TypedJson::Fill(R"({"shape": {"$type": "Fixtures.Square", "label": "sq"}, "nothing": null})", e);
  auto* square = dynamic_cast<Fixtures::Square*>(e.shape.get());
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->label, "sq");
  EXPECT_EQ(e.nothing, nullptr);

  // Without a tag an existing object is filled; an empty pointer gets the declared class, which
  // here is a plain Shape.
  TypedJson::Fill(R"({"shape": {"label": "again"}, "nothing": {"label": "base"}})", e);
  // With no tag the object keeps its own class: the Square is filled although the member is
  // declared as a Shape.
  EXPECT_EQ(e.shape.get(), square);
  EXPECT_EQ(square->label, "again");
  ASSERT_NE(e.nothing, nullptr);
  const Fixtures::Shape& created = *e.nothing;
  // Compares the exact dynamic class. A dynamic_cast to Shape would prove nothing, since it
  // succeeds for a derived class as well.
  EXPECT_EQ(typeid(created), typeid(Fixtures::Shape));

  TypedJson::Fill(R"({"shape": null})", e);
  EXPECT_EQ(e.shape, nullptr);
}

TEST_F(TypedJsonRead, ByteOrderMarkIsSkippedAndNestingUpToTheLimitIsAccepted) {
  Everything e;
  // The three leading bytes are the UTF-8 byte order mark. The last hex escape ends at the brace;
  // a following hex digit, such as the letter a, would be taken into the escape.
  TypedJson::Fill("\xEF\xBB\xBF{\"count\": 4}", e);
  EXPECT_EQ(e.count, 4);

  // Builds a document of exactly the given depth: for 64 it puts 63 nested arrays inside the root
  // object. The limit applies even though the key is unknown and its value is thrown away.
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
  // Covers both ends of the range, the smallest subnormal and normal values, and negative zero.
  // 16777217 is 2^24 + 1, which a float cannot hold, so the literal itself is already rounded to
  // 16777216.
  const float floats[] = {
      0.1f,       1e-7f, 3.4028235e38f, -3.4028235e38f, std::numeric_limits<float>::denorm_min(), 1.17549435e-38f,
      16777217.f, 0.3f,  -0.f};
  for (const float f : floats) {
    SCOPED_TRACE(f);
    float back = 0;
    // A bare number is a whole document here; Fill does not need an object around it.
    TypedJson::Fill(TypedJson::Write(f), back);
    // Compares bits because == would accept 0 in place of -0.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f));
  }
  double nan = 0;
  TypedJson::Fill("\"NaN\"", nan);
  // NaN is unequal even to itself, so it cannot be checked by comparison and is read from its text
  // form.
  EXPECT_TRUE(std::isnan(nan));
  // Includes the smallest subnormal and the largest finite double. 123456789012345678 lies above
  // 2^53 and is rounded to 123456789012345680 before it is written.
  const double doubles[] = {0.1, 1.0 / 3.0, 5e-324, 1.7976931348623157e308, 123456789012345678.0};
  for (const double d : doubles) {
    SCOPED_TRACE(d);
    double back = 0;
    TypedJson::Fill(TypedJson::Write(d), back);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(d));
  }
}

TEST_F(TypedJsonRead, VectorsQuaternionsAndArrayFormClassesReadFromArrays) {
  const glm::quat q(0.5f, 0.1f, -0.2f, 0.3f);  // w first
  // The file order is x, y, z, w, so the 0.5 passed first comes out last. The short digits also
  // show that a float is not widened before writing: 0.1f as a double would print as
  // 0.10000000149011612.
  EXPECT_EQ(TypedJson::ToJson(q).dump(), "[0.1,-0.2,0.3,0.5]");
  // Starts as the identity, so equality with q shows that all four components were read.
  glm::quat back(1.f, 0.f, 0.f, 0.f);
  TypedJson::Fill(TypedJson::Write(q), back);
  EXPECT_EQ(back, q);

  glm::vec2 v(1.f, 2.f);
  // The whole number 3 is accepted where a float is expected.
  TypedJson::Fill("[3, 0.75]", v);
  EXPECT_EQ(v, glm::vec2(3.f, 0.75f));

  Fixtures::Tint tint;
  TypedJson::Fill("[0.5, 1, 0.25]", tint);
  EXPECT_EQ(tint.r, 0.5f);
  EXPECT_EQ(tint.g, 1.f);
  EXPECT_EQ(tint.b, 0.25f);

  // One form only: the object form and a wrong count are refused, naming the form.
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"x": 1, "y": 2})", "expected [x, y], found an object"},
      {"[1]", "expected [x, y], found an array"},
      {"[1, 2, 3]", "expected [x, y], found an array"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Made anew for each case, so the check after the catch sees only what this refusal did.
    glm::vec2 untouched(1.f, 2.f);
    try {
      TypedJson::Fill(c.json, untouched);
      ADD_FAILURE() << "accepted";
    } catch (const JsonError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
    EXPECT_EQ(untouched, glm::vec2(1.f, 2.f));
  }
  // Even with the right member names the object form is refused, because Tint is described as
  // written in array form.
  EXPECT_THROW(TypedJson::Fill(R"({"r": 1, "g": 1, "b": 1})", tint), JsonError);
  // Tint has three fields; a shorter array is refused instead of leaving b at its old value.
  EXPECT_THROW(TypedJson::Fill("[1, 1]", tint), JsonError);
}

TEST_F(TypedJsonRead, NestedAndGenericTagsRoundTripThroughTheAllowList) {
  Everything a;
  a.shape = std::make_unique<Fixtures::Circle::Arc>();
  static_cast<Fixtures::Circle::Arc&>(*a.shape).degrees = 90;
  a.nothing = std::make_unique<Fixtures::Boxed<std::vector<Fixtures::Point>>>();
  // The outer braces make the list and the inner ones a Point, so the box holds one element with x
  // 1 and y 2.
  static_cast<Fixtures::Boxed<std::vector<Fixtures::Point>>&>(*a.nothing).value = {{1, 2}};
  // Kept as a Json value, so the tags can be looked at directly and FillJson can read it without a
  // text in between.
  const TypedJson::Json written = TypedJson::ToJson(a);
  EXPECT_EQ(written.at("shape").at("$type"), "Fixtures.Circle.Arc");
  EXPECT_EQ(written.at("nothing").at("$type"), "Fixtures.Boxed<List<Fixtures.Point>>");
  // The list inside the box carries a tag of its own, next to the tag of the box.
  EXPECT_EQ(written.at("nothing").at("value").at("$type"), "List<Fixtures.Point>");

  Everything b;
  b.scores.clear();  // lists append to what is there
  TypedJson::FillJson(written, b);
  auto* arc = dynamic_cast<Fixtures::Circle::Arc*>(b.shape.get());
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->degrees, 90);
  // The cast succeeds only for this very instantiation, which shows that the argument in the tag
  // took part in choosing the class.
  auto* boxed = dynamic_cast<Fixtures::Boxed<std::vector<Fixtures::Point>>*>(b.nothing.get());
  ASSERT_NE(boxed, nullptr);
  ASSERT_EQ(boxed->value.size(), 1u);
  EXPECT_EQ(boxed->value[0].y, 2);
  EXPECT_EQ(TypedJson::ToJson(b), written);
}

TEST_F(TypedJsonRead, EnumsReadByNameOrNumberAndAnUnknownNameKeepsTheValue) {
  // Gathers the lines of every Fill in this test, so the count at the end also rules out stray
  // messages from the valid documents.
  platform::ScopedLogCapture log(true);
  Everything e;
  // The last argument names the document and becomes the start of its log lines.
  TypedJson::Fill(R"({"color": "Blue"})", e, "Saves/Test.sav");
  EXPECT_EQ(e.color, Color::Blue);
  TypedJson::Fill(R"({"color": 0})", e, "Saves/Test.sav");  // numbers are still read
  EXPECT_EQ(e.color, Color::Red);
  EXPECT_TRUE(log.Lines().empty());

  // At this point color is Red, set by the 0 above, so the message reports Red as kept and not the
  // default Green.
  TypedJson::Fill(R"({"color": "Purple", "count": 8})", e, "Saves/Test.sav");
  EXPECT_EQ(e.color, Color::Red) << "kept";
  EXPECT_EQ(e.count, 8) << "the rest of the document is read";
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                           "Saves/Test.sav: member 'color': \"Purple\" is not a name of Fixtures.Color; Red is kept"));

  // A dictionary entry under a key that is neither a name nor a number is dropped; the others stay.
  TypedJson::Fill(R"({"seen": {"Purple": true, "Red": true, "7": false}})", e, "Saves/Test.sav");
  // "7" is a number without a name and is still taken as a key. Blue comes first because it was
  // there by default, and the new keys follow in document order.
  EXPECT_EQ(e.seen, (platform::OrderedDictionary<Color, bool>{
                        {Color::Blue, true}, {Color::Red, true}, {static_cast<Color>(7), false}}));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                           "Saves/Test.sav: member 'seen[\"Purple\"]': \"Purple\" is not a name of Fixtures.Color; "
                           "the entry is dropped"));
  // One line for the unknown color and one for the dropped entry; the key "7" causes none.
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(TypedJsonRead, EachUnknownKeyIsLoggedWithItsMemberPath) {
  platform::ScopedLogCapture log(true);
  Everything e;
  TypedJson::Fill(R"({
    "count": 4,
    "colour": "Red",
    "origin": {"x": 1, "z": 3},
    "scores": {"$type": "List<int32>", "$values": [5], "$count": 1},
    "wallet": {"gems": 2.0},
    "shape": {"$type": "Fixtures.Circle", "radius": 2.0, "$id": "1"},
    "secret": "known but ignored",
    "Doubled": 7
  })",
                  e, "Asset 'Settings/Test.json'");
  EXPECT_EQ(e.count, 4);
  EXPECT_EQ(e.origin.x, 1);
  // An unknown key beside $values does not stop the list from being read: 5 is appended to the
  // default 1 and 2.
  EXPECT_EQ(e.scores, (std::vector<std::int32_t>{1, 2, 5}));
  std::vector<std::string> warnings;
  // Only warnings are gathered, and ElementsAre then checks their number and order as well as
  // their text.
  for (const auto& line : log.Lines())
    if (line.level == platform::LogLevel::Warning) warnings.push_back(line.text);
  // Dictionary entries are never unknown; ignored members and read-only properties are known.
  EXPECT_THAT(warnings, ::testing::ElementsAre("Asset 'Settings/Test.json': unknown key 'colour' ignored",
                                               "Asset 'Settings/Test.json': unknown key 'origin.z' ignored",
                                               "Asset 'Settings/Test.json': unknown key 'scores.$count' ignored",
                                               "Asset 'Settings/Test.json': unknown key 'shape.$id' ignored"));

  // A document that fails logs nothing of what it would have dropped.
  platform::ScopedLogCapture failing(true);
  // The unknown key alone would give a warning, but count is text and fails the read, so that
  // warning must not appear.
  EXPECT_THROW(TypedJson::Fill(R"({"colour": "Red", "count": "x"})", e), JsonError);
  EXPECT_TRUE(failing.Lines().empty());
  // Without a name for the document the line still says what it is.
  TypedJson::Fill(R"({"colour": "Red"})", e);
  EXPECT_TRUE(failing.Contains("JSON document: unknown key 'colour' ignored"));
}

// Tags are refused in three ways: one missing from the registry "is not allowed", a registered
// class outside the pointer's hierarchy "is not a Fixtures.Shape", and a registered class for a
// member held by value "does not fit".
TEST_F(TypedJsonRead, MalformedOrUnsuitableInputFailsNamingTheMemberAndChangesNothing) {
  // The brackets are balanced, so the text is valid JSON and only the depth limit can refuse it:
  // the root object and 100 arrays make 101 levels.
  const std::string deep = "{\"u\": " + std::string(100, '[') + std::string(100, ']') + "}";
  struct Case {
    std::string json;
    // Matched as a part of the error text, so a case may give only the beginning or the telling
    // piece.
    const char* message;
  };
  // Several numbers sit just past a limit: 2147483648 is one above the largest std::int32_t,
  // 9223372036854775808 is one above the largest std::int64_t, and 1e39 exceeds the float maximum
  // of about 3.4e38. In "scores[1]" the index is again the position in the document, since the
  // default list already has two elements.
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
      {R"({"color": true})", "member 'color': expected a name of Fixtures.Color, found true"},
      {R"({"color": 2147483648})", "member 'color': 2147483648 is out of range"},
      {R"({"position": [1, "left", 0]})", "member 'position[1]': expected a number"},
      {R"({"position": {"x": 1, "y": 2, "z": 3}})", "member 'position': expected [x, y, z], found an object"},
      {R"({"count": 9, "wallet": {"keys": 5.0, "coins": "lots"}})", "member 'wallet[\"coins\"]': expected a number"},
      {R"({"byLevel": {"seven": "x"}})", "member 'byLevel[\"seven\"]': the key \"seven\" is not an integer"},
      {R"({"seen": {"99999999999999999999": true}})", "member 'seen[\"99999999999999999999\"]': the key"},
      {R"({"wallet": [1.0]})", "member 'wallet': expected an object, found an array"},
      {R"({"scores": {"$values": [1, "x"]}})", "member 'scores[1]': expected an integer"},
      {R"({"scores": {"$type": "List<int32>"}})", "member 'scores': \"$values\" is missing"},
      {R"({"scores": {"$type": "List<int64>", "$values": []}})",
       "member 'scores': type tag \"List<int64>\" is not allowed"},
      {R"({"scores": 4})", "member 'scores': expected a list, found 4"},
      {R"({"pair": {"$values": [1.0]}})", "member 'pair': expected 2 elements, found 1"},
      {R"({"origin": null})", "member 'origin': expected an object, found null"},
      {R"({"origin": {"$type": "Evil.Type"}})", "member 'origin': type tag \"Evil.Type\" is not allowed"},
      {R"({"origin": {"$type": "Fixtures.Circle"}})", "member 'origin': type tag \"Fixtures.Circle\" does not fit"},
      {R"({"wallet": {"$type": "Evil.Type"}})", "member 'wallet': type tag \"Evil.Type\" is not allowed"},
      {R"({"shape": {"$type": "Evil.Process"}})", "member 'shape': type tag \"Evil.Process\" is not allowed"},
      // The tag of a registered type in any other spelling is not its tag.
      {R"({"shape": {"$type": "Fixtures.Circle, Game"}})",
       "member 'shape': type tag \"Fixtures.Circle, Game\" is not allowed"},
      {R"({"shape": {"$type": "Fixtures+Circle"}})", "member 'shape': type tag \"Fixtures+Circle\" is not allowed"},
      {R"({"shape": {"$type": "Fixtures.Boxed<int32>"}})",
       "member 'shape': type tag \"Fixtures.Boxed<int32>\" is not allowed"},
      {R"({"shape": {"$type": "Fixtures.Unlisted"}})", "member 'shape': type tag \"Fixtures.Unlisted\" is not allowed"},
      {R"({"shape": {"$type": "Fixtures.Point"}})",
       "member 'shape': type tag \"Fixtures.Point\" is not a Fixtures.Shape"},
      {R"({"shape": {"$type": 7}})", "member 'shape': \"$type\" is not text"},
      {R"({"shape": 5})", "member 'shape': expected an object or null, found 5"},
      {R"({"nothing": {"$type": "Fixtures.Square", "side": true}})", "member 'nothing.side': expected a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // A fresh object per case keeps one failure from hiding or causing another.
    Everything e;
    // Written from the untouched defaults, this text is the reference for the comparison after the
    // failure.
    const std::string before = TypedJson::Write(e);
    try {
      TypedJson::Fill(c.json, e);
      ADD_FAILURE() << "accepted";
    } catch (const JsonError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
    // Shows that nothing is stored before the whole document has been accepted. In the case with
    // count 9, Name "Bob" and big "three", two members are valid, yet count must still be 3 and
    // the name "Ann".
    EXPECT_EQ(TypedJson::Write(e), before);
  }
}

}  // namespace
