// SPDX-License-Identifier: MIT
// Saved records used by the save-container tests.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "foundation/QuillonCommon/Common/Types/SerializableDictionary.h"
#include "foundation/QuillonCommon/SaveSystem/SaveableBase.h"
#include "platform/Reflect.h"

namespace SaveTests {

// Supplies small saveable records that between them hold a string, numbers, a bool, a dictionary,
// an enum, a date and a nested object. A static Describe, or a free one for the enum, gives each
// type its registered name and binds names to its members, and a record's InitDefaultData puts it
// into a known starting state. The values set there are what a test can compare against after the
// defaults step has run.
enum class Mood : std::int32_t { Calm = 0, Happy = 1, Angry = 2 };
inline void Describe(platform::EnumBuilder<Mood>& e) {
  e.Name("SaveTests.Mood", "Game").Value("Calm", Mood::Calm).Value("Happy", Mood::Happy).Value("Angry", Mood::Angry);
}

// Has no constructor, so the defaults step's {"starter", 1} fills the members in declaration
// order; swapping id and level would break that assignment.
struct Badge {
  std::string id;
  std::int32_t level = 0;
  static void Describe(platform::ClassBuilder<Badge>& c) {
    c.Name("SaveTests.Badge", "Game");
    c.Field("id", &Badge::id);
    c.Field("level", &Badge::level);
  }
};

namespace Records {

/// A record with a dictionary, an enum, a date and a nested object.
class TestRecord : public QuillonCommon::SaveSystem::SaveableBase {
 public:
  std::string Name;
  std::int32_t Level = 0;
  QuillonCommon::Common::Types::SerializableDictionary<std::string, double> Items;
  Mood Feeling = Mood::Calm;
  platform::DateTime LastSeen;
  Badge Award;
  /// Counts the defaults step; not saved.
  int InitCount = 0;

  /// A property whose setter refuses some values, as a record's own checks may.
  const std::string& Motto() const { return motto_; }
  // The length is checked before the assignment, so a refused value leaves the old motto in place.
  // A value of 20 passes and 21 throws; size() counts bytes, so non-ASCII text reaches the limit
  // with fewer visible characters.
  void SetMotto(const std::string& value) {
    if (value.size() > 20) throw std::length_error("Motto is longer than 20 characters");
    motto_ = value;
  }

  // Resets every described member, so it also works on a record already in use: Items is cleared
  // first, or keys other than "coins" and "keys" would survive.
  void InitDefaultData() override {
    Name = "Player";
    Level = 0;
    Items.Clear();
    Items.Set("coins", 10);
    Items.Set("keys", 0);
    Feeling = Mood::Calm;
    LastSeen = platform::DateTime::MinValue();
    Award = {"starter", 1};
    motto_.clear();
    ++InitCount;
  }

  static void Describe(platform::ClassBuilder<TestRecord>& c) {
    c.Name("SaveTests.Records.TestRecord", "Game");
    c.Field("Name", &TestRecord::Name);
    c.Field("Level", &TestRecord::Level);
    // The JSON name differs from the field name on purpose of coverage: "Items" and "_items" are
    // not interchangeable.
    c.Field("Items", &TestRecord::Items).JsonName("_items");
    c.Field("Feeling", &TestRecord::Feeling);
    c.Field("LastSeen", &TestRecord::LastSeen);
    c.Field("Award", &TestRecord::Award);
    // Bound through the getter and setter, so a value written through the property meets the
    // length check and can throw.
    c.Property("Motto", &TestRecord::Motto, &TestRecord::SetMotto);
  }

 private:
  std::string motto_;
};

class OtherRecord : public QuillonCommon::SaveSystem::SaveableBase {
 public:
  std::int32_t Value = 0;
  // The default 1 differs from the initial 0, which tells a record that ran this step from one
  // merely constructed.
  void InitDefaultData() override { Value = 1; }
  static void Describe(platform::ClassBuilder<OtherRecord>& c) {
    c.Name("SaveTests.Records.OtherRecord", "Game");
    c.Field("Value", &OtherRecord::Value);
  }
};

class ThirdRecord : public QuillonCommon::SaveSystem::SaveableBase {
 public:
  bool Flag = false;
  void InitDefaultData() override { Flag = false; }
  static void Describe(platform::ClassBuilder<ThirdRecord>& c) {
    c.Name("SaveTests.Records.ThirdRecord", "Game");
    c.Field("Flag", &ThirdRecord::Flag);
  }
};

/// Never registered in the tests.
class Unregistered : public QuillonCommon::SaveSystem::SaveableBase {
 public:
  static void Describe(platform::ClassBuilder<Unregistered>& c) { c.Name("SaveTests.Records.Unregistered", "Game"); }
};

}  // namespace Records
}  // namespace SaveTests
