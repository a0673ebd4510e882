// SPDX-License-Identifier: MIT
// Described types that cover every kind of member the JSON layer writes and reads.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Reflect.h"

namespace Fixtures {

// Supplies sample types whose Describe functions give the reflection builders a name, a base and
// members, so that the JSON tests can write and read them. Everything gathers scalars, text, an
// enum, containers, a nested object and owning pointers, with defaults that the tests compare
// against. The types derived from Shape exercise the choice of a concrete class by its tag.
// RegisterShapes has to run before a document can create them by tag.
enum class Color : std::int32_t { Red = 0, Green = 1, Blue = 2 };

// A free function, since an enum cannot have static members; argument-dependent lookup finds it
// through the builder's template argument.
inline void Describe(platform::EnumBuilder<Color>& e) {
  e.Name("Fixtures.Color", "Game").Value("Red", Color::Red).Value("Green", Color::Green).Value("Blue", Color::Blue);
}

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  static void Describe(platform::ClassBuilder<Point>& c) {
    c.Name("Fixtures.Point", "Game");
    c.Field("x", &Point::x);
    c.Field("y", &Point::y);
  }
};

/// A small value type that files hold as [r, g, b].
struct Tint {
  float r = 0;
  float g = 0;
  float b = 0;
  static void Describe(platform::ClassBuilder<Tint>& c) {
    // The array form carries no member names, so the order of the Field calls decides the mapping:
    // [0.5, 1, 0.25] gives r 0.5, g 1 and b 0.25.
    c.Name("Fixtures.Tint", "Game").WrittenAsArray();
    c.Field("r", &Tint::r);
    c.Field("g", &Tint::g);
    c.Field("b", &Tint::b);
  }
};

struct Shape {
  // Derived shapes are owned and deleted through std::unique_ptr<Shape>, which needs a virtual
  // destructor; it also lets dynamic_cast and typeid see the real class.
  virtual ~Shape() = default;
  std::string label;
  static void Describe(platform::ClassBuilder<Shape>& c) {
    c.Name("Fixtures.Shape", "Game");
    c.Field("label", &Shape::label);
  }
};

struct Circle : Shape {
  struct Arc;
  double radius = 1;
  static void Describe(platform::ClassBuilder<Circle>& c) {
    c.Name("Fixtures.Circle", "Game");
    c.Base<Shape>();
    c.Field("radius", &Circle::radius);
  }
};

struct Square : Shape {
  double side = 1;
  static void Describe(platform::ClassBuilder<Square>& c) {
    c.Name("Fixtures.Square", "Game");
    c.Base<Shape>();
    c.Field("side", &Square::side);
  }
};

/// A type declared inside another.
struct Circle::Arc : Shape {
  double degrees = 0;
  static void Describe(platform::ClassBuilder<Arc>& c) {
    // Arc derives from Shape, not from Circle, so the nesting shows in the tag alone:
    // Fixtures.Circle.Arc.
    c.Name(platform::TypeTags::Nested("Fixtures.Circle", "Arc"), "Game");
    c.Base<Shape>();
    c.Field("degrees", &Arc::degrees);
  }
};

/// A generic type: its tag carries its argument's.
template <class T>
struct Boxed : Shape {
  T value{};
  static void Describe(platform::ClassBuilder<Boxed>& c) {
    // Built from the argument's own tag: std::vector<Point> gives
    // Fixtures.Boxed<List<Fixtures.Point>>.
    c.Name(platform::TypeTags::Generic("Fixtures.Boxed", {platform::TypeOf<T>().Tag()}), "Game");
    // The type of c depends on T, so without the word template the < would be parsed as less-than.
    c.template Base<Shape>();
    c.Field("value", &Boxed::value);
  }
};

/// Described but never put in the registry: a file may not create it.
struct Unlisted : Shape {
  static void Describe(platform::ClassBuilder<Unlisted>& c) {
    c.Name("Fixtures.Unlisted", "Game");
    c.Base<Shape>();
  }
};

inline void RegisterShapes() {
  platform::TypeRegistry::Register<Circle>();
  platform::TypeRegistry::Register<Square>();
  platform::TypeRegistry::Register<Circle::Arc>();
  // Each instantiation is registered by itself, so Fixtures.Boxed<int32> stays refused.
  platform::TypeRegistry::Register<Boxed<std::vector<Point>>>();
  platform::ClassOf<Unlisted>();
}

class Everything {
 public:
  bool flag = true;
  std::int32_t count = 3;
  std::int64_t big = std::int64_t{1} << 40;
  float ratio = 0.1f;
  double precise = 2.5;
  std::string name = "Ann";
  Color color = Color::Green;
  platform::DateTime when = platform::DateTime::FromParts(2024, 3, 5, 14, 7, 9, 2'500'000, platform::DateTimeKind::Utc);
  glm::vec3 position{1.f, 2.f, 0.25f};
  Point origin{4, 5};
  std::vector<std::int32_t> scores{1, 2};
  std::array<float, 2> pair{0.5f, 1.f};
  platform::OrderedDictionary<std::string, double> wallet{{"coins", 10.0}, {"keys", 0.0}};
  platform::OrderedDictionary<Color, bool> seen{{Color::Blue, true}};
  platform::OrderedDictionary<std::int32_t, std::string> byLevel{{7, "seven"}};
  std::unique_ptr<Shape> shape = std::make_unique<Circle>();
  std::unique_ptr<Shape> nothing;
  std::string secret = "not saved";

  std::int32_t Level() const { return level_; }
  void SetLevel(std::int32_t v) { level_ = v; }

  static void Describe(platform::ClassBuilder<Everything>& c) {
    c.Name("Fixtures.Everything", "Game");
    c.Field("flag", &Everything::flag);
    c.Field("count", &Everything::count);
    c.Field("big", &Everything::big);
    c.Field("ratio", &Everything::ratio);
    c.Field("precise", &Everything::precise);
    // Documents and error paths use the key Name, with a capital.
    c.Field("name", &Everything::name).JsonName("Name");
    c.Field("color", &Everything::color);
    c.Field("when", &Everything::when);
    c.Field("position", &Everything::position);
    c.Field("origin", &Everything::origin);
    c.Field("scores", &Everything::scores);
    c.Field("pair", &Everything::pair);
    c.Field("wallet", &Everything::wallet);
    c.Field("seen", &Everything::seen);
    c.Field("byLevel", &Everything::byLevel);
    c.Field("shape", &Everything::shape);
    c.Field("nothing", &Everything::nothing);
    c.Field("secret", &Everything::secret).Ignored();
    // The private field carries the value under the key level. The Level property covers the same
    // field and is ignored, so a document's "Level" changes nothing.
    c.Field("level", &Everything::level_);
    c.Property("Level", &Everything::Level, &Everything::SetLevel).Ignored();
    // Has no setter, so it is read-only: the key is known, but its value in a document is skipped.
    c.Property("Doubled", [](const Everything& e) { return e.level_ * 2; });
  }

 private:
  std::int32_t level_ = 2;
};

}  // namespace Fixtures
