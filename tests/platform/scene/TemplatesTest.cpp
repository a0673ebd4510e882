// SPDX-License-Identifier: MIT
// Object templates and copies of live trees, and the container's resource provider over them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/ProjectContext.h"
#include "platform/SceneError.h"
#include "platform/SceneResourceProvider.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/TypedJson.h"
#include "tests/platform/scene/SceneTestTypes.h"

namespace scene_test {
namespace {

using platform::GameObject;
using platform::Templates;
using ::testing::HasSubstr;

/// A component whose class is not registered: a tree that holds one cannot be copied.
class Unlisted : public platform::Component {};

class TemplateFiles : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteAsset("Settings/Main.json", R"({"title": "T"})");
    // Other tests rely on these values: an instance is two objects, the root stands at (0, 5, 0),
    // and the root's Mover targets its own child by the file's id "tip".
    WriteAsset("Resources/Game/Rocket.prefab.json", R"({
      "objects": [
        {"id": "root", "name": "Rocket", "tag": "Bazooka", "position": [0, 5, 0],
         "components": [{"$type": "SceneTest.Mover", "label": "rocket", "target": {"$ref": "tip"},
                         "settings": "Settings/Main.json"}]},
        {"id": "tip", "name": "Tip", "parent": "root", "position": [0, 0, 1]}
      ]})");
  }
};

TEST_F(TemplateFiles, AKeyNoFieldTakesIsLoggedNamingTheTemplateFile) {
  // The second key is misspelt on purpose. It matches no field of Mover, so it must be reported
  // without stopping the load or disturbing the correct "label" beside it.
  WriteAsset("Resources/Game/Old.prefab.json", R"({"objects": [{"name": "Old",
    "components": [{"$type": "SceneTest.Mover", "label": "old", "lable": "typo"}]}]})");
  platform::ScopedLogCapture log(true);
  GameObject& old = Templates::Instantiate("Game/Old", engine().CreateScene("Level"));
  EXPECT_EQ(old.GetComponent<Mover>()->label, "old");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                           "Resources/Game/Old.prefab.json: object 'Old': component \"SceneTest.Mover\": unknown key "
                           "'lable' ignored"));
}

TEST_F(TemplateFiles, EachInstanceIsAnIndependentTree) {
  platform::Scene& scene = engine().CreateScene("Level");
  GameObject& first = Templates::Instantiate("Game/Rocket", scene);
  GameObject& second = Templates::Instantiate("Game/Rocket", scene);
  ASSERT_NE(&first, &second);
  auto* a = first.GetComponent<Mover>();
  auto* b = second.GetComponent<Mover>();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(first.Tag(), "Bazooka");
  // Both instances come from the same "$ref", yet each must resolve to the tip of its own tree and
  // not to the one built first.
  EXPECT_EQ(a->target.Get(), &first.GetTransform().GetChild(0).GetGameObject());
  EXPECT_EQ(b->target.Get(), &second.GetTransform().GetChild(0).GetGameObject());
  EXPECT_EQ(a->settings.Get(), b->settings.Get());  // one shared settings asset

  // Taken before the destruction because a Ref can be asked afterwards whether its object still
  // exists, which the plain pointer cannot.
  platform::Ref<Mover> aRef(a);
  // Label and position are changed on the first instance only; the second must still show the
  // template's "rocket" and (0, 5, 0).
  a->label = "changed";
  first.GetTransform().SetPosition({9, 9, 9});
  EXPECT_EQ(b->label, "rocket");
  EXPECT_EQ(second.GetTransform().Position(), glm::vec3(0, 5, 0));
  // A frame is run before the checks so that the destruction has been carried out by then.
  platform::Destroy(first);
  Frames(1);
  EXPECT_FALSE(aRef.IsValid());
  EXPECT_TRUE(b->target.IsValid());
  // Two instances make four objects; destroying one root takes its tip along and leaves two.
  EXPECT_EQ(scene.ObjectCount(), 2u);
}

TEST_F(TemplateFiles, CopyOfALiveTreePointsIntoItselfAndKeepsOutsideReferences) {
  platform::Scene& scene = engine().CreateScene("Level");
  GameObject& outside = scene.CreateGameObject("Outside");
  GameObject& original = Templates::Instantiate("Game/Rocket", scene);
  auto* mover = original.GetComponent<Mover>();
  mover->partner = nullptr;
  // One entry leads out of the tree and one back to its root, so a single list covers both rules:
  // outside targets are kept, inside ones are redirected to the copy.
  mover->waypoints = {&outside, &original};
  // The label and the switched-off tip differ from the template file, so a copy that shows them
  // was taken from the live objects and not read from the file again.
  mover->label = "live";
  original.GetTransform().GetChild(0).GetGameObject().SetActive(false);

  GameObject& copy = Templates::Instantiate(original);
  auto* copied = copy.GetComponent<Mover>();
  ASSERT_NE(copied, nullptr);
  GameObject& copiedTip = copy.GetTransform().GetChild(0).GetGameObject();
  EXPECT_EQ(copied->label, "live");
  EXPECT_EQ(copied->target.Get(), &copiedTip);
  EXPECT_FALSE(copiedTip.ActiveSelf());
  EXPECT_EQ(copied->waypoints[0].Get(), &outside);
  // The original's root became the copy's root, although this reference was set in code and never
  // appeared in a file.
  EXPECT_EQ(copied->waypoints[1].Get(), &copy);
  EXPECT_EQ(copied->settings.Get(), mover->settings.Get());
  EXPECT_EQ(copy.GetTransform().Position(), original.GetTransform().Position());

  // The same tree was copied successfully just before, so the added component is the cause. A
  // class the registry does not know makes the whole copy fail instead of being left out.
  original.AddComponent<Unlisted>();
  EXPECT_THROW(Templates::Instantiate(original), platform::SceneError);
}

TEST_F(TemplateFiles, BadTemplatesFailNamingTheFile) {
  platform::Scene& scene = engine().CreateScene("Level");
  // Neither object names a parent, so both are roots.
  WriteAsset("Resources/Two.prefab.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
  WriteAsset("Resources/Dangling.prefab.json",
             R"({"objects": [{"name": "A", "components": [{"$type": "SceneTest.Mover", "target": {"$ref": "x"}}]}]})");
  // Taken before the failing attempts and compared at the end, to show that none of them leaves
  // half-built objects in the scene.
  const std::size_t before = scene.ObjectCount();
  EXPECT_THROW(
      {
        try {
          Templates::Instantiate("Two", scene);
        } catch (const platform::SceneError& e) {
          EXPECT_THAT(e.what(), HasSubstr("Resources/Two.prefab.json: a template has exactly one root object"));
          throw;
        }
      },
      platform::SceneError);
  // Without the explicit failure after the call, an Instantiate that did not throw would pass
  // unnoticed, since the checks sit in the catch block.
  try {
    Templates::Instantiate("Dangling", scene);
    ADD_FAILURE() << "a dangling reference was accepted";
  } catch (const platform::SceneError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Resources/Dangling.prefab.json: object 'A'"));
    EXPECT_THAT(e.what(), HasSubstr("no object with id \"x\""));
  }
  try {
    // This fails with an AssetError, not a SceneError: the path itself is refused, and the message
    // says so instead of reporting a missing file.
    Templates::Instantiate("../Secret", scene);
    ADD_FAILURE() << "a path outside the assets folder was accepted";
  } catch (const platform::AssetError& e) {
    EXPECT_THAT(e.what(), HasSubstr("'Resources/../Secret.prefab.json' is not a path inside the assets folder"));
  }
  // Gives any pending destruction a frame to finish before the objects are counted.
  Frames(1);
  EXPECT_EQ(scene.ObjectCount(), before);
}

TEST_F(TemplateFiles, AChildSwitchedOffWhileItsParentWakesStaysOff) {
  // Hider's Awake on the root switches Group off while the tree is still waking. Whatever
  // Instantiate does with the child afterwards must not switch it on again.
  WriteAsset("Resources/Game/Weapon.prefab.json", R"({"objects": [
    {"id": "root", "name": "Weapon", "components": [{"$type": "SceneTest.Hider", "target": {"$ref": "group"}}]},
    {"id": "group", "name": "Group", "parent": "root"}]})");
  GameObject& weapon = Templates::Instantiate("Game/Weapon", engine().CreateScene("Level"));
  EXPECT_FALSE(weapon.GetTransform().GetChild(0).GetGameObject().ActiveSelf());
}

TEST_F(TemplateFiles, PlacedTemplatesBecomeObjectsOfTheFileWithTheirOwnIdsAndOverrides) {
  // An id inside a placed template is reached through the entry's id, so "right/tip" is the tip of
  // the right rocket, while "left" alone means that instance's root. An override that names no
  // object applies to the root of the placed template.
  WriteAsset("Resources/Game/Launcher.prefab.json", R"({"objects": [
    {"id": "base", "name": "Launcher", "components": [{"$type": "SceneTest.Mover", "label": "launcher",
      "target": {"$ref": "right/tip"}, "waypoints": [{"$ref": "left"}, {"$ref": "right"}]}]},
    {"id": "left", "template": "Game/Rocket", "parent": "base", "name": "Left", "position": [-1, 0, 0]},
    {"id": "right", "template": "Game/Rocket", "parent": "base", "overrides": [
      {"component": "SceneTest.Mover", "values": {"label": "right", "speed": 3}}]}
  ]})");
  GameObject& launcher = Templates::Instantiate("Game/Launcher", engine().CreateScene("Level"));
  platform::Transform& t = launcher.GetTransform();
  ASSERT_EQ(t.ChildCount(), 2u);
  GameObject& left = t.GetChild(0).GetGameObject();
  GameObject& right = t.GetChild(1).GetGameObject();
  EXPECT_EQ(left.Name(), "Left");
  EXPECT_EQ(right.Name(), "Rocket");  // the template's own name where the entry gives none
  // The entry's position replaces the template's (0, 5, 0). The right entry gives none and keeps
  // it.
  EXPECT_EQ(left.GetTransform().LocalPosition(), glm::vec3(-1, 0, 0));
  EXPECT_EQ(right.GetTransform().LocalPosition(), glm::vec3(0, 5, 0));
  EXPECT_EQ(right.Tag(), "Bazooka");
  // Inside each instance its references stay its own; the file refers into an instance by id.
  EXPECT_EQ(left.GetComponent<Mover>()->target.Get(), &left.GetTransform().GetChild(0).GetGameObject());
  EXPECT_EQ(right.GetComponent<Mover>()->target.Get(), &right.GetTransform().GetChild(0).GetGameObject());
  auto* base = launcher.GetComponent<Mover>();
  // The prefix picks the right rocket's tip, although the left rocket has an object with the same
  // inner id.
  EXPECT_EQ(base->target.Get(), &right.GetTransform().GetChild(0).GetGameObject());
  ASSERT_EQ(base->waypoints.size(), 2u);
  EXPECT_EQ(base->waypoints[0].Get(), &left);
  EXPECT_EQ(base->waypoints[1].Get(), &right);
  // The override changed one instance only, and only the fields it names.
  EXPECT_EQ(left.GetComponent<Mover>()->label, "rocket");
  EXPECT_EQ(right.GetComponent<Mover>()->label, "right");
  EXPECT_EQ(right.GetComponent<Mover>()->speed, 3.f);
  // The override lists only label and speed, so the settings reference from the template must
  // survive it.
  EXPECT_NE(right.GetComponent<Mover>()->settings.Get(), nullptr);
}

TEST_F(TemplateFiles, BadPlacedTemplatesFailNamingTheFileAndTheEntry) {
  // The template places itself under its own root, so expanding it would never end. One of the
  // cases below places it to reach that check.
  WriteAsset("Resources/Loop.prefab.json", R"({"objects": [{"id": "a", "name": "A"},
    {"id": "again", "template": "Loop", "parent": "a"}]})");
  // The objects text is a JSON array of entries, and the message is a part that the error must
  // contain.
  struct Case {
    const char* name;
    const char* objects;
    const char* message;
  };
  const Case cases[] = {
      {"missing template", R"([{"id": "x", "template": "Game/None"}])", "Game/None.prefab.json"},
      {"no id", R"([{"template": "Game/Rocket"}])", "a placed template needs an 'id'"},
      {"places itself", R"([{"id": "x", "template": "Loop"}])", "the template places itself"},
      {"unknown override object",
       R"([{"id": "x", "template": "Game/Rocket", "overrides": [{"object": "nose", "component": "SceneTest.Mover",
           "values": {}}]}])",
       "names the object \"nose\""},
      {"unknown override component",
       R"([{"id": "x", "template": "Game/Rocket", "overrides": [{"object": "tip", "component": "SceneTest.Mover",
           "values": {}}]}])",
       "names the component \"SceneTest.Mover\""},
      {"id used twice", R"([{"id": "x", "name": "X"}, {"id": "x", "template": "Game/Rocket"}])", "used twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Dropping the case's opening bracket lets its entries continue the array begun with R, and
    // its closing bracket ends that array: [{"id": "x"}] gives {"objects": [{"id": "r", "name":
    // "R"},{"id": "x"}]}. The entries have no parent and would be further roots, yet the expected
    // messages are about the entries, so those errors are reported before the rule of one root.
    WriteAsset("Resources/Placing.prefab.json",
               std::string(R"({"objects": [{"id": "r", "name": "R"},)") + std::string(c.objects).substr(1) + "}");
    try {
      Templates::Instantiate("Placing", engine().CreateScene(c.name));
      ADD_FAILURE() << "accepted";
    } catch (const platform::SceneError& e) {
      // The file being instantiated is named even where the trouble lies in another template, as
      // with Loop or Game/None.
      EXPECT_THAT(e.what(), HasSubstr("Resources/Placing.prefab.json"));
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
}

TEST_F(TemplateFiles, ContainerMakesAssetsAndTemplatesThroughTheProviderInjectingBeforeAwake) {
  WriteAsset("Resources/Config.json", R"({"title": "from resources", "level": 2})");
  WriteAsset("Resources/ProbeObject.prefab.json",
             R"({"objects": [{"name": "ProbeObject", "components": [{"$type": "SceneTest.Probe"}]}]})");
  auto& project = platform::ProjectContext::Create();
  // This has to come before Run, because the FromResource and FromResourceTemplate bindings get
  // their objects through this provider.
  platform::InstallResourceProvider(project);
  project.AddInstaller([](platform::DiContainer& c) {
    c.BindInterfacesAndSelfTo<Counter>().AsSingle();
    // Resource names leave out the folder and the ending: "Config" is Resources/Config.json, and
    // "ProbeObject" below is Resources/ProbeObject.prefab.json.
    c.Bind<TestSettings>().FromResource("Config").AsSingle();
    c.Bind<Probe>().FromResourceTemplate("ProbeObject").AsSingle().NonLazy();
  });
  project.Run();
  EXPECT_EQ(project.Container().Resolve<TestSettings>().title, "from resources");
  Probe& probe = project.Container().Resolve<Probe>();
  // The flag was set by Probe's own Awake, so it records whether the counter was there at that
  // moment. Looking at the counter now could not tell an early injection from a late one.
  EXPECT_TRUE(probe.injectedAtAwake);
  // Counter is bound as a single instance, so the probe and the container must hold the same
  // object.
  EXPECT_EQ(probe.counter(), &project.Container().Resolve<Counter>());

  auto& provider = platform::SceneResourceProvider::Instance();
  // Through the provider an unknown name gives null instead of an exception, for assets and
  // templates alike.
  EXPECT_EQ(provider.LoadAsset("Nothing", typeid(TestSettings)), nullptr);
  EXPECT_EQ(provider.InstantiateTemplate("Nothing", engine().PersistentScene()), nullptr);

  // Asset references read outside scene files load through the installed loader.
  platform::AssetRef<TestSettings> lazy;
  // Reading the JSON string only stores the path. The file is loaded at the first dereference, so
  // IsLoaded has to be checked before the level is read.
  platform::TypedJson::FillJson(platform::TypedJson::Json("Resources/Config.json"), lazy);
  EXPECT_FALSE(lazy.IsLoaded());
  EXPECT_EQ(lazy->level, 2);
}

}  // namespace
}  // namespace scene_test
