// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Reflect.h"

namespace ReflectFixtures {

// The one-byte underlying type gives the enum its range of 0 to 255, which the range test relies
// on.
enum class Size : std::uint8_t { Small = 1, Large = 2 };
// An enum cannot have member functions, so its description is a free function in the enum's own
// namespace, where argument-dependent lookup finds it.
void Describe(platform::EnumBuilder<Size>& e) {
  e.Name("ReflectFixtures.Size", "Game").Value("Small", Size::Small).Value("Large", Size::Large);
}

// The virtual destructor makes the type polymorphic, which is needed to find an object's real
// class from a Base reference.
struct Base {
  virtual ~Base() = default;
  std::int32_t id = 0;
  static void Describe(platform::ClassBuilder<Base>& c) {
    c.Name("ReflectFixtures.Base", "Game");
    c.Field("id", &Base::id);
  }
};

// A second base first, so that Base does not sit at offset 0 and the upcast has to adjust.
struct Padding {
  virtual ~Padding() = default;
  double pad = 0;
};

class Item : public Padding, public Base {
 public:
  std::string title;
  Size size = Size::Small;
  std::int32_t Count() const { return count_; }
  void SetCount(std::int32_t v) { count_ = v; }

  // The order of these calls becomes the order of the member list. Naming Base first puts id ahead
  // of the fields declared here. Padding is not named, so pad does not appear at all.
  static void Describe(platform::ClassBuilder<Item>& c) {
    c.Name("ReflectFixtures.Shop.Item", "Game");
    c.Base<Base>();
    // JsonName changes only the name used in JSON: FindMember still expects "title", while
    // FindJsonMember expects "Title".
    c.Field("title", &Item::title).JsonName("Title").Attribute("remoteKey", "item_title");
    c.Field("size", &Item::size).Ignored();
    // The field and the property below differ only in case and reach the same count_. Describe is
    // a member, so it may name the private field.
    c.Field("count", &Item::count_);
    c.Property("Count", &Item::Count, &Item::SetCount);
    // Given a getter and no setter, so the member cannot be written and Set on it throws.
    c.Property("Twice", [](const Item& i) { return i.count_ * 2; });
  }

 private:
  std::int32_t count_ = 1;
};

// Described by a free function found through its namespace.
struct Loose {
  float weight = 0;
};
void Describe(platform::ClassBuilder<Loose>& c) {
  c.Name("ReflectFixtures.Loose", "Game");
  c.Field("weight", &Loose::weight);
}

// A class that holds a list of itself must be describable.
struct Node {
  // Describing this field asks for Node's own description while that is still being built, so the
  // lookup must return the same description instead of starting again.
  std::vector<Node> children;
  static void Describe(platform::ClassBuilder<Node>& c) {
    c.Name("ReflectFixtures.Node", "Game");
    c.Field("children", &Node::children);
  }
};

// A type declared inside another, and a generic one, named by the tag table's helpers.
struct Outer {
  struct Inner {
    std::int32_t n = 0;
    static void Describe(platform::ClassBuilder<Inner>& c) {
      c.Name(platform::TypeTags::Nested("ReflectFixtures.Outer", "Inner"), "Game");
      c.Field("n", &Inner::n);
    }
  };
};

template <class T>
struct Boxed {
  T value{};
  static void Describe(platform::ClassBuilder<Boxed>& c) {
    // The argument's own tag becomes part of the name, so each instantiation gets a distinct tag.
    c.Name(platform::TypeTags::Generic("ReflectFixtures.Boxed", {platform::TypeOf<T>().Tag()}), "Game");
    c.Field("value", &Boxed::value);
  }
};

struct Placed : platform::Object {};

// Never calls Name. It can still be described, but the registry refuses it.
struct Unnamed {
  std::int32_t v = 0;
  static void Describe(platform::ClassBuilder<Unnamed>& c) { c.Field("v", &Unnamed::v); }
};

// Claims the tag of Base. The clash appears only when both are registered.
struct Clash {
  static void Describe(platform::ClassBuilder<Clash>& c) { c.Name("ReflectFixtures.Base", "Game"); }
};

}  // namespace ReflectFixtures

namespace {

using namespace ReflectFixtures;
using platform::ClassOf;
using platform::Ref;
using platform::TypeOf;
using platform::ValueKind;

TEST(Reflect, ClassListsMembersInDescribeOrderWithBaseMembersWhereNamed) {
  const platform::ClassDesc& cls = ClassOf<Item>();
  EXPECT_EQ(cls.Tag(), "ReflectFixtures.Shop.Item");
  EXPECT_EQ(cls.Module(), "Game");
  EXPECT_EQ(cls.SimpleName(), "Item");
  std::vector<std::string> names;
  for (const auto& m : cls.Members()) names.push_back(m.JsonName());
  // The list holds JSON names, hence "Title" for the field title.
  EXPECT_EQ(names, (std::vector<std::string>{"id", "Title", "size", "count", "Count", "Twice"}));

  const auto* title = cls.FindMember("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(cls.FindJsonMember("Title"), title);
  ASSERT_NE(title->Attribute("remoteKey"), nullptr);
  EXPECT_EQ(*title->Attribute("remoteKey"), "item_title");
  // An ignored member stays in the list and can be looked up; it only carries the flag.
  EXPECT_TRUE(cls.FindMember("size")->Has(platform::MemberFlags::Ignored));
  EXPECT_EQ(cls.FindMember("size")->Type().Kind(), ValueKind::Enum);
  EXPECT_FALSE(cls.FindMember("Twice")->IsWritable());
}

TEST(Reflect, FieldsAndPropertiesReachTheObjectThroughBasesAndAccessors) {
  Item item;
  const platform::ClassDesc& cls = ClassOf<Item>();

  *static_cast<std::int32_t*>(cls.FindMember("id")->Address(&item)) = 42;
  EXPECT_EQ(item.id, 42);  // through the adjusted base address

  // Set and Get work through untyped pointers, so the variable must have exactly the member's
  // type.
  std::int32_t v = 7;
  cls.FindMember("Count")->Set(&item, &v);
  EXPECT_EQ(item.Count(), 7);
  std::int32_t out = 0;
  cls.FindMember("Twice")->Get(&item, &out);
  // Twice the 7 that was just set through Count, so both properties act on the same object.
  EXPECT_EQ(out, 14);
  // A property has no storage to point at, so its address is null and callers must use Get and
  // Set.
  EXPECT_EQ(cls.FindMember("Count")->Address(&item), nullptr);
  EXPECT_THROW(cls.FindMember("Twice")->Set(&item, &v), std::logic_error);
}

TEST(Reflect, DerivedClassesUpcastAndReportTheirDynamicClass) {
  const platform::ClassDesc& item = ClassOf<Item>();
  const platform::ClassDesc& base = ClassOf<Base>();
  EXPECT_TRUE(item.DerivesFrom(base));
  EXPECT_FALSE(base.DerivesFrom(item));

  Item obj;
  EXPECT_EQ(item.Upcast(&obj, base), static_cast<Base*>(&obj));
  // Confirms that Base really lies at another address inside Item. Were the two equal, the upcast
  // check above would pass even without any adjustment.
  EXPECT_NE(static_cast<void*>(static_cast<Base*>(&obj)), static_cast<void*>(&obj));
  // An unrelated class gives null, not an exception.
  EXPECT_EQ(item.Upcast(&obj, ClassOf<Loose>()), nullptr);

  const Base& asBase = obj;
  EXPECT_EQ(base.DynamicClass(&asBase), &item);
  // Goes the other way from Upcast, from the Base part back to the start of the whole Item.
  EXPECT_EQ(base.MostDerived(&asBase), static_cast<const void*>(&obj));
  const auto ref = platform::DynamicRef(asBase);
  EXPECT_EQ(ref.type, &item);
  EXPECT_EQ(ref.value, static_cast<const void*>(&obj));
}

TEST(Reflect, FreeDescribeAndSelfContainingTypesAreDescribed) {
  EXPECT_EQ(ClassOf<Loose>().Members().at(0).Type().Kind(), ValueKind::Float);
  const auto& children = ClassOf<Node>().Members().at(0).Type();
  ASSERT_NE(children.AsSequence(), nullptr);
  // Compared by address: there is a single description per type, and the element type leads back
  // to it.
  EXPECT_EQ(&children.AsSequence()->Element(), &ClassOf<Node>());
}

TEST(Reflect, TagsOfBuiltInAndGenericTypes) {
  struct Case {
    const platform::TypeDesc& type;
    const char* tag;
  };
  // An array's length does not appear in its tag, and a unique_ptr takes the tag of what it points
  // to. A Ref is plain ObjectRef whatever its target, while an AssetRef keeps its target's tag.
  const Case cases[] = {
      {TypeOf<bool>(), "bool"},
      {TypeOf<std::int32_t>(), "int32"},
      {TypeOf<std::int64_t>(), "int64"},
      {TypeOf<float>(), "float"},
      {TypeOf<double>(), "double"},
      {TypeOf<std::string>(), "string"},
      {TypeOf<platform::DateTime>(), "datetime"},
      {TypeOf<glm::vec2>(), "vector2"},
      {TypeOf<glm::vec3>(), "vector3"},
      {TypeOf<glm::quat>(), "quaternion"},
      {TypeOf<Size>(), "ReflectFixtures.Size"},
      {TypeOf<std::vector<std::string>>(), "List<string>"},
      {TypeOf<std::array<std::int32_t, 3>>(), "int32[]"},
      {TypeOf<std::array<std::vector<float>, 2>>(), "List<float>[]"},
      {TypeOf<platform::OrderedDictionary<Size, std::vector<Loose>>>(),
       "Dictionary<ReflectFixtures.Size, List<ReflectFixtures.Loose>>"},
      {TypeOf<std::unique_ptr<Base>>(), "ReflectFixtures.Base"},
      {TypeOf<Outer::Inner>(), "ReflectFixtures.Outer.Inner"},
      {TypeOf<Boxed<std::vector<Outer::Inner>>>(), "ReflectFixtures.Boxed<List<ReflectFixtures.Outer.Inner>>"},
      {TypeOf<std::vector<Ref<Placed>>>(), "List<ObjectRef>"},
      {TypeOf<platform::AssetRef<Loose>>(), "AssetRef<ReflectFixtures.Loose>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(c.type.Tag(), c.tag);
    EXPECT_TRUE(platform::TypeTags::IsWellFormed(c.tag));
  }
  EXPECT_EQ(ClassOf<Outer::Inner>().SimpleName(), "Inner");
  // Only the dots before the angle bracket separate the name from its namespace. Those inside the
  // arguments are kept.
  EXPECT_EQ(ClassOf<Boxed<std::vector<Outer::Inner>>>().SimpleName(), "Boxed<List<ReflectFixtures.Outer.Inner>>");
}

// A name in another platform's reflection syntax, or one that takes a built-in's place, is a
// mistake in a Describe: it fails when the description is built.
TEST(Reflect, NamesThatAreNotWellFormedTagsAreRefused) {
  // Among these are a plus sign for nesting, a module after a comma, an unclosed bracket, an empty
  // segment, an array suffix, a leading digit and tags that built-in types already use.
  const char* refused[] = {
      "Space.Outer+Inner", "Space.Name, Game", "Space.List<int32", "Space..Name", "Space.Name[]", "9Lives", "", "int32",
      "List<string>",      "AssetRef",
  };
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    EXPECT_THROW(platform::TypeTags::Named(name), std::logic_error);
  }
  EXPECT_EQ(platform::TypeTags::Named("Space.Generic<int32, List<Space.Item>>"),
            "Space.Generic<int32, List<Space.Item>>");
  EXPECT_FALSE(platform::TypeTags::IsWellFormed("Dictionary<string,int32>")) << "one spelling of the separator";
}

TEST(Reflect, EnumNamesAndRange) {
  const platform::EnumDesc& e = platform::EnumOf<Size>();
  EXPECT_EQ(*e.NameOf(2), "Large");
  // 9 fits the underlying type but has no name, which gives null and not an error.
  EXPECT_EQ(e.NameOf(9), nullptr);
  EXPECT_EQ(e.ValueOf("Small"), 1);
  EXPECT_FALSE(e.ValueOf("small").has_value());
  // The limits come from the underlying type, not from the declared values 1 and 2.
  EXPECT_EQ(e.Min(), 0);
  EXPECT_EQ(e.Max(), 255);
  Size s = Size::Small;
  e.Set(&s, 2);
  EXPECT_EQ(s, Size::Large);
}

TEST(TypeRegistry, AllowsOnlyRegisteredNamedTypesAndRefusesTagClashes) {
  // The two null checks have to come before Register, which makes the tag known to later lookups.
  EXPECT_EQ(platform::TypeRegistry::Find("ReflectFixtures.Shop.Item"), nullptr);
  ClassOf<Item>();  // described is not registered
  EXPECT_EQ(platform::TypeRegistry::Find("ReflectFixtures.Shop.Item"), nullptr);

  const auto& item = platform::TypeRegistry::Register<Item>();
  platform::TypeRegistry::Register<Item>();  // again: no effect
  EXPECT_EQ(platform::TypeRegistry::Find("ReflectFixtures.Shop.Item"), &item);
  EXPECT_TRUE(platform::TypeRegistry::Contains(item));

  // Create returns an untyped pointer to a new Item, which Destroy must release through the same
  // description. A count of 1 shows that the default member values were applied.
  auto* made = static_cast<Item*>(item.Create());
  EXPECT_EQ(made->Count(), 1);
  item.Destroy(made);

  // Base goes in first so that its tag is taken by the time Clash asks for it.
  platform::TypeRegistry::Register<Base>();
  EXPECT_THROW(platform::TypeRegistry::Register<Clash>(), std::logic_error);
  EXPECT_THROW(platform::TypeRegistry::Register<Unnamed>(), std::logic_error);
}

}  // namespace
