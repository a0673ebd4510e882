// SPDX-License-Identifier: MIT
// References to scene objects and to settings assets: what the JSON layer does with them with
// and without a resolver or writer that knows their surroundings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AssetRef.h"
#include "platform/TypedJson.h"

namespace {

using platform::JsonError;
using platform::Ref;
using platform::TypedJson;
using ::testing::HasSubstr;
using Json = TypedJson::Json;

// Checks how the JSON layer treats members that refer to scene objects and to settings assets.
// Holder carries such references as a Ref, a raw pointer, a list of Refs and an AssetRef. Without
// a helper, only null passes for an object, and an asset path is kept until an installed loader is
// asked for it. With Names as resolver and writer, objects are looked up by name and the asset is
// fetched during the fill.
struct Thing : platform::Object {};
// Unrelated to Thing, so an object of this type can be found by name and still not fit a member of
// Holder.
struct OtherThing : platform::Object {};

struct Config {
  std::int32_t level = 0;
  static void Describe(platform::ClassBuilder<Config>& c) {
    c.Name("RefTest.Config", "Tests");
    c.Field("level", &Config::level);
  }
};

struct Holder {
  Ref<Thing> thing;
  Thing* raw = nullptr;
  std::vector<Ref<Thing>> things;
  platform::AssetRef<Config> config;
  static void Describe(platform::ClassBuilder<Holder>& c) {
    c.Name("RefTest.Holder", "Tests");
    c.Field("thing", &Holder::thing);
    c.Field("raw", &Holder::raw);
    c.Field("things", &Holder::things);
    c.Field("config", &Holder::config);
  }
};

// Objects by name, the way a scene file names them by id.
class Names final : public TypedJson::ReferenceResolver, public TypedJson::ReferenceWriter {
 public:
  // Not owned: the objects live in the test and must outlive the calls that use this map.
  std::map<std::string, platform::Object*> objects;
  std::vector<std::string> assetsAsked;
  platform::Object* ResolveObject(const Json& reference, const platform::ObjectRefDesc& type) override {
    auto it = objects.find(reference.at("$ref").get<std::string>());
    // The exceptions here are plain runtime errors; the JSON layer reports them as a JsonError
    // with the member's path in front, as in "member 'raw': does not fit".
    if (it == objects.end()) throw std::runtime_error("no such object");
    if (!type.Accepts(*it->second)) throw std::runtime_error("does not fit");
    return it->second;
  }
  std::shared_ptr<void> ResolveAsset(const std::string& path, const platform::ClassDesc&) override {
    assetsAsked.push_back(path);
    auto config = std::make_shared<Config>();
    // Differs from the default of 0, so a test can tell that the asset came from here.
    config->level = 7;
    return config;
  }
  Json WriteObject(const platform::Object& object, const platform::ObjectRefDesc&) override {
    // Compares addresses, not contents; an object listed under two names is written under the one
    // that sorts first.
    for (const auto& [name, o] : objects)
      if (o == &object) return Json{{"$ref", name}};
    throw std::runtime_error("unnamed object");
  }
};

TEST(ReferenceKinds, WithoutResolverOnlyNullReadsAndAssetPathsWaitForFirstUse) {
  Holder h;
  TypedJson::Fill(R"({"thing": null, "raw": null, "things": [null], "config": "Settings/Config.json"})", h);
  EXPECT_EQ(h.config.Path(), "Settings/Config.json");
  EXPECT_FALSE(h.config.IsLoaded());
  ASSERT_EQ(h.things.size(), 1u);

  try {
    // The list already holds one element, yet the error says things[1]: the index counts positions
    // in the document's array, not in the list being appended to.
    TypedJson::Fill(R"({"things": [null, {"$ref": "a"}]})", h);
    ADD_FAILURE() << "an object reference was read without a resolver";
  } catch (const JsonError& e) {
    EXPECT_THAT(e.what(), HasSubstr("member 'things[1]': a scene object reference can be read only"));
  }
  EXPECT_EQ(h.things.size(), 1u);  // all or nothing
  // An asset member takes a path or null, not a number; an object member does not take bare text.
  EXPECT_THROW(TypedJson::Fill(R"({"config": 5})", h), JsonError);
  EXPECT_THROW(TypedJson::Fill(R"({"thing": "a"})", h), JsonError);

  // The asset loads on first use through the installed loader.
  EXPECT_THROW(h.config.Get(), std::logic_error);
  std::vector<std::string> loaded;
  // The lambda refers to the local loaded, and the loader is static state that outlasts the test
  // body, so it has to be removed before loaded goes away.
  platform::AssetRefBase::SetLoader([&](std::string_view path, const platform::ClassDesc& cls) {
    loaded.emplace_back(path);
    EXPECT_EQ(&cls, &platform::ClassOf<Config>());
    return std::static_pointer_cast<void>(std::make_shared<Config>(Config{3}));
  });
  EXPECT_EQ(h.config->level, 3);
  // The second access uses the asset already held, so loaded ends with one path and not two.
  EXPECT_EQ(h.config->level, 3);
  EXPECT_EQ(loaded, std::vector<std::string>{"Settings/Config.json"});
  platform::AssetRefBase::SetLoader({});

  Thing a;
  h.thing = &a;
  // Without a writer there is nothing to name the object by, so writing fails instead of silently
  // storing null.
  EXPECT_THROW(TypedJson::ToJson(h), JsonError);
  h.thing = nullptr;
  const Json written = TypedJson::ToJson(h);
  EXPECT_TRUE(written.at("thing").is_null());
  EXPECT_EQ(written.at("config"), "Settings/Config.json");
  EXPECT_TRUE(TypedJson::ToJson(Holder{}).at("config").is_null());
}

TEST(ReferenceKinds, AnAssetReferenceMadeInCodeHoldsItsAssetWithoutAPath) {
  auto made = std::make_shared<Config>(Config{9});
  const platform::AssetRef<Config> inCode(made);
  EXPECT_TRUE(inCode.IsSet());
  EXPECT_TRUE(inCode.IsLoaded());
  EXPECT_EQ(inCode.Name(), "(made in code)");
  EXPECT_EQ(inCode->level, 9);
  EXPECT_EQ(inCode.Shared(), made);

  Holder h;
  h.config = inCode;
  EXPECT_TRUE(TypedJson::ToJson(h).at("config").is_null()) << "nothing to name it by in a file";

  const platform::AssetRef<Config> empty;
  EXPECT_FALSE(empty.IsSet());
  // Get gives null for a reference that was never set, while dereferencing it throws. A reference
  // with a path but no loader throws from Get as well.
  EXPECT_EQ(empty.Get(), nullptr);
  EXPECT_THROW(*empty, std::logic_error);
  EXPECT_EQ(platform::TypeOf<platform::AssetRef<Config>>().Tag(), "AssetRef<RefTest.Config>");
}

TEST(ReferenceKinds, ResolverAndWriterCarryReferencesAndAssets) {
  Thing a, b;
  OtherThing other;
  Names names;
  names.objects = {{"a", &a}, {"b", &b}, {"other", &other}};
  Holder h;
  TypedJson::FillJson(TypedJson::Parse(R"({"thing": {"$ref": "a"}, "raw": {"$ref": "b"},
                                            "things": [{"$ref": "b"}, null], "config": "Settings/Config.json"})"),
                      h, names);
  EXPECT_EQ(h.thing.Get(), &a);
  EXPECT_EQ(h.raw, &b);
  ASSERT_EQ(h.things.size(), 2u);
  EXPECT_EQ(h.things[0].Get(), &b);
  // Loaded by the fill itself, unlike the case without a resolver, where the path waits for first
  // use.
  EXPECT_TRUE(h.config.IsLoaded());
  EXPECT_EQ(h.config->level, 7);

  const Json written = TypedJson::ToJson(h, names);
  EXPECT_EQ(written.at("thing"), Json({{"$ref", "a"}}));
  // Lists are written as an object with the elements under $values, although reading also takes a
  // plain array.
  EXPECT_EQ(written.at("things").at("$values").at(0), Json({{"$ref", "b"}}));

  Holder untouched;
  try {
    TypedJson::FillJson(TypedJson::Parse(R"({"thing": {"$ref": "a"}, "raw": {"$ref": "other"}})"), untouched, names);
    ADD_FAILURE() << "a reference that does not fit was accepted";
  } catch (const JsonError& e) {
    EXPECT_THAT(e.what(), HasSubstr("member 'raw': does not fit"));
  }
  // The reference to "a" is valid by itself, but the failure of raw keeps it from being stored.
  EXPECT_FALSE(untouched.thing.IsValid());
}

}  // namespace
