// SPDX-License-Identifier: MIT
// Scene files built through the real engine: objects, hierarchy, field values and references,
// the scene context and its installers, and the files that must fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/SceneError.h"
#include "platform/SceneFileCheck.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "tests/platform/scene/SceneTestTypes.h"

namespace scene_test {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::SceneManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Both tests that load a scene successfully name the asset written here. Its title "Main settings"
// comes back through a component field in one and through an install event in the other, and its
// level 4 through the scene's container. A changed value here must be changed in those
// expectations too.
class SceneFiles : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteAsset("Settings/Main.json", R"({"title": "Main settings", "level": 4})");
  }
};

// One scene is loaded by a deferred request and compared with its text piece by piece: first the
// object tree, then the player's transform, then the fields of its Mover, and last the log.
TEST_F(SceneFiles, BuildsObjectsHierarchyFieldValuesAndReferences) {
  // The child comes before its parent in the file; references reach objects on either side.
  WriteScene("Main", R"({
    "objects": [
      {"id": "player", "name": "Player", "tag": "Player", "layer": 8, "parent": "level",
       "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"$type": "SceneTest.Mover", "speed": 2.5, "label": "hero", "speeed": 1,
                       "target": {"$ref": "enemy"},
                       "partner": {"$ref": "enemy", "component": "SceneTest.Mover"},
                       "anchor": {"$ref": "level"},
                       "waypoints": [{"$ref": "level"}, null, {"$ref": "enemy"}],
                       "settings": "Settings/Main.json"}]},
      {"id": "level", "name": "Level", "position": [0, 0, 10]},
      {"id": "enemy", "name": "Enemy", "active": false,
       "components": [{"$type": "SceneTest.Mover", "$enabled": false, "label": "foe"}]}
    ]})");
  // The capture must be open before the load is requested, since the warning compared at the end
  // is logged while the file is being built.
  platform::ScopedLogCapture log(true);
  SceneManager::LoadScene("Main");
  EXPECT_EQ(SceneManager::GetSceneByName("Main"), nullptr);  // at the next frame
  Frames(1);

  platform::Scene* scene = SceneManager::GetSceneByName("Main");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene(), scene);
  GameObject* player = scene->Find("Player");
  GameObject* level = scene->Find("Level");
  GameObject* enemy = scene->Find("Enemy");
  // The pointers are dereferenced from here on, so a missing object has to end the test instead of
  // crashing it.
  ASSERT_TRUE(player && level && enemy);
  // Roots keep the order of the file. Player is listed first but has a parent, so it drops out;
  // Enemy is inactive and still counts as a root.
  EXPECT_THAT(scene->RootObjects(), ElementsAre(level, enemy));

  EXPECT_EQ(player->Tag(), "Player");
  EXPECT_EQ(player->Layer(), 8);
  EXPECT_TRUE(player->ActiveInHierarchy());
  const platform::Transform& t = player->GetTransform();
  EXPECT_EQ(t.Parent(), &level->GetTransform());
  EXPECT_EQ(t.LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(t.LocalEulerAngles().y, 90.f, 1e-3f);
  EXPECT_EQ(t.LocalScale(), glm::vec3(2));
  // World z is the parent's 10 plus the local 3. The player's own rotation and scale do not move
  // its origin, and Level sets neither.
  EXPECT_NEAR(t.Position().z, 13.f, 1e-4f);

  auto* mover = player->GetComponent<Mover>();
  auto* foe = enemy->GetComponent<Mover>();
  ASSERT_TRUE(mover && foe);
  EXPECT_FLOAT_EQ(mover->speed, 2.5f);
  EXPECT_EQ(mover->label, "hero");
  // Enemy stands after Player in the file, so this reference can only be filled in once the later
  // object exists.
  EXPECT_EQ(mover->target.Get(), enemy);
  EXPECT_EQ(mover->partner, foe);
  // The file gives a plain object reference here, just as for the target, yet this field receives
  // the object's Transform: the type of the field decides what is taken from the object.
  EXPECT_EQ(mover->anchor.Get(), &level->GetTransform());
  // A null entry keeps its slot as an empty reference. The list therefore has three elements, and
  // the entry after the null stays at index 2.
  ASSERT_EQ(mover->waypoints.size(), 3u);
  EXPECT_EQ(mover->waypoints[0].Get(), level);
  EXPECT_FALSE(mover->waypoints[1].IsValid());
  EXPECT_EQ(mover->waypoints[2].Get(), enemy);
  ASSERT_TRUE(mover->settings.IsLoaded());  // loaded while the file was read
  EXPECT_EQ(mover->settings->title, "Main settings");

  // The object's active flag and the component's enabled flag are separate, and the file turns
  // both off. The label is still read, so being switched off does not stop a component from
  // receiving its fields.
  EXPECT_FALSE(enemy->ActiveSelf());
  EXPECT_FALSE(foe->Enabled());
  EXPECT_EQ(foe->label, "foe");
  // One warning for the one dropped key, naming the file, the object, the component and the key;
  // a component entry's own "$enabled" is not a field and not unknown.
  std::vector<std::string> warnings;
  for (const auto& line : log.Lines())
    if (line.level == platform::LogLevel::Warning) warnings.push_back(line.text);
  EXPECT_THAT(warnings, ElementsAre("Scenes/Main.scene.json: object 'Player' (id \"player\"): component "
                                    "\"SceneTest.Mover\": unknown key 'speeed' ignored"));
}

// The order of setup and teardown is checked through g_events, the list that the test types write
// to. It is compared once after the load and once after the unload.
TEST_F(SceneFiles, ContextInstallsAndInjectsBeforeAwakeAndIsDisposedBeforeTheObjectsGo) {
  WriteScene("Main", R"({
    "context": {"id": "context", "contractNames": ["Main"], "installers": [
      {"$type": "SceneTest.TestInstaller", "settings": "Settings/Main.json", "mover": {"$ref": "mover"},
       "mover2": null}]},
    "objects": [
      {"id": "mover", "name": "MoverObject", "components": [{"$type": "SceneTest.Mover", "label": "m"}]},
      {"name": "Probe", "components": [{"$type": "SceneTest.Probe"}]},
      {"name": "Sleeper", "active": false, "components": [{"$type": "SceneTest.Probe"}]}
    ]})");
  platform::ScopedLogCapture log(true);
  auto load = SceneManager::LoadSceneAsync("Main", platform::LoadSceneMode::Additive);
  ASSERT_TRUE(engine().RunUntil([&] { return load->IsDone(); }, 10, test_support::kFrame));
  ASSERT_FALSE(load->HasFailed()) << load->Error();
  // The key is reported although its value is null: an unknown name is enough for the warning, and
  // the load still succeeds.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                           "Scenes/Main.scene.json: scene context: installer 0 \"SceneTest.TestInstaller\": unknown "
                           "key 'mover2' ignored"));

  platform::Scene& scene = *SceneManager::GetSceneByName("Main");
  // The context gets a root object of its own, placed ahead of the objects listed in the file.
  ASSERT_EQ(scene.RootObjects().front()->Name(), "SceneContext");
  auto* context = scene.RootObjects().front()->GetComponent<platform::SceneContext>();
  ASSERT_NE(context, nullptr);
  EXPECT_TRUE(context->IsRunning());
  EXPECT_EQ(platform::SceneContext::FindByContractName("Main"), context);
  EXPECT_EQ(context->Container().Resolve<TestSettings>().level, 4);

  auto* probe = scene.Find("Probe")->GetComponent<Probe>();
  auto* sleeper = scene.Find("Sleeper")->GetComponent<Probe>();
  // These flags hold what the probe saw at the time of each call. Looking at the counter now would
  // only prove that it was injected at some point.
  EXPECT_TRUE(probe->injectedAtAwake);
  EXPECT_TRUE(probe->injectedAtEnable);
  EXPECT_NE(sleeper->counter(), nullptr);  // inactive objects are injected too
  // The install event carries the settings title and the mover's label "m", so the installer's
  // asset and object reference were both filled in before it ran. The inactive Sleeper adds no
  // Awake or Start, which is why each appears once.
  EXPECT_THAT(g_events, ElementsAre("install Main settings m", "init Counter", "Awake Probe", "Start Probe"));

  g_events.clear();
  // The reference is taken before the unload because the raw probe pointer must not be used
  // afterwards. It can still be asked whether its object is alive.
  Ref<GameObject> probeObject(&probe->GetGameObject());
  bool goneWhenDone = false;
  auto unload = SceneManager::UnloadSceneAsync("Main");
  // The callback records the state at the moment of completion, so it tells whether the objects
  // were already gone by then and not merely by the end of the frame.
  unload->AddCompleted([&](platform::AsyncOperation&) { goneWhenDone = !probeObject.IsValid(); });
  EXPECT_FALSE(unload->IsDone());
  // The scene can no longer be found by name as soon as the unload is requested, although the
  // operation itself finishes only in the next frame.
  EXPECT_EQ(SceneManager::GetSceneByName("Main"), nullptr);
  Frames(1);
  EXPECT_TRUE(unload->IsDone());
  EXPECT_TRUE(goneWhenDone);
  EXPECT_THAT(g_events, ElementsAre("dispose Counter", "OnDestroy Probe"));
}

struct BadFile {
  const char* name;
  const char* text;
  // Each fragment must occur somewhere in the error; their order is not checked.
  std::vector<const char*> fragments;
};

// Every case goes through a real load, which must end in an error and return the engine to the
// state it had before.
TEST_F(SceneFiles, FilesThatCannotBeBuiltFailNamingFileAndObjectAndLeaveNothing) {
  // Indices in messages count from zero: in the dangling reference case the null is waypoints[0],
  // so the unknown id is reported at waypoints[1]. In the last case the context has no installers,
  // so nothing provides the Counter that the probe asks for.
  const BadFile cases[] = {
      {"unknown component",
       R"({"objects": [{"name": "Hero", "components": [{"$type": "SceneTest.Nope"}]}]})",
       {"Scenes/Bad.scene.json: object 'Hero'", "unknown component type \"SceneTest.Nope\""}},
      {"bad field value",
       R"({"objects": [{"name": "Hero", "components": [{"$type": "SceneTest.Mover", "speed": "fast"}]}]})",
       {"Scenes/Bad.scene.json: object 'Hero': component \"SceneTest.Mover\"", "member 'speed'", "expected a number"}},
      {"dangling reference",
       R"({"objects": [{"name": "Hero", "components": [{"$type": "SceneTest.Mover",
           "waypoints": [null, {"$ref": "ghost"}]}]}]})",
       {"object 'Hero'", "member 'waypoints[1]'", "no object with id \"ghost\" in the file"}},
      {"reference to what the object lacks",
       R"({"objects": [{"id": "plain", "name": "Plain"},
           {"name": "Hero", "components": [{"$type": "SceneTest.Mover", "partner": {"$ref": "plain"}}]}]})",
       {"object 'Hero'", "member 'partner'", "object \"plain\" has no scene_test::Mover"}},
      {"asset path outside the folder",
       R"({"objects": [{"name": "Hero", "components": [{"$type": "SceneTest.Mover",
           "settings": "../outside.json"}]}]})",
       {"object 'Hero'", "member 'settings'", "is not a path inside the assets folder"}},
      {"missing asset",
       R"({"objects": [{"name": "Hero", "components": [{"$type": "SceneTest.Mover",
           "settings": "Settings/None.json"}]}]})",
       {"object 'Hero'", "member 'settings'", "Asset 'Settings/None.json' not found"}},
      {"vector in another form",
       R"({"objects": [{"name": "Hero", "rotation": {"x": 0, "y": 90, "z": 0}}]})",
       {"Scenes/Bad.scene.json: object 'Hero'", "'rotation' is not three numbers [x, y, z]"}},
      {"dangling parent",
       R"({"objects": [{"name": "Hero", "parent": "nowhere"}]})",
       {"object 'Hero'", "the parent \"nowhere\" is not an object of the file"}},
      {"malformed text", R"({"objects": [)", {"Scenes/Bad.scene.json: malformed JSON"}},
      {"unknown installer",
       R"({"context": {"installers": [{"$type": "SceneTest.None"}]}})",
       {"Scenes/Bad.scene.json: scene context: installer 0", "unknown installer type \"SceneTest.None\""}},
      {"context that cannot inject",
       R"({"context": {}, "objects": [{"name": "Hero", "components": [{"$type": "SceneTest.Probe"}]}]})",
       {"Scenes/Bad.scene.json: scene context:", "Counter"}},
  };
  // Without this call the first load would create that object, and the live count would no longer
  // match liveBefore.
  SceneManager::SceneLoaded();  // the manager's own object exists before counting
  const std::size_t liveBefore = platform::Object::LiveCount();
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    g_events.clear();
    // Each case overwrites the same file, so a load has to read the text as it is now and not
    // reuse an earlier result.
    WriteScene("Bad", c.text);
    platform::ScopedLogCapture log(true);
    auto load = SceneManager::LoadSceneAsync("Bad", platform::LoadSceneMode::Additive);
    // A failing load must also finish: it gets six frames, and one that hangs is caught by the
    // assertion on IsDone.
    Frames(6);
    ASSERT_TRUE(load->IsDone());
    EXPECT_TRUE(load->HasFailed());
    for (const char* fragment : c.fragments) EXPECT_THAT(load->Error(), HasSubstr(fragment));
    EXPECT_THAT(load->Error(), HasSubstr("Scene 'Bad' cannot be loaded"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, load->Error()));
    EXPECT_EQ(SceneManager::SceneCount(), 0);
    // Some errors, such as a bad field value, are found when objects already exist. Those objects
    // must be destroyed again for the count to match.
    EXPECT_EQ(platform::Object::LiveCount(), liveBefore);
    EXPECT_TRUE(g_events.empty());  // nothing woke up
  }
}

// The check is called directly on a path, with no frames run. It reports an error by throwing,
// whereas a load stores it in its operation.
TEST_F(SceneFiles, TheCheckReadsAFileAsALoadDoesAndBuildsNothing) {
  struct Case {
    const char* name;
    const char* path;
    const char* text;
    const char* error;  // null: the file passes
  };
  const Case cases[] = {
      {"unknown component in a scene", "Scenes/Bad.scene.json",
       R"({"objects": [{"name": "Hero", "components": [{"$type": "SceneTest.Nope"}]}]})",
       "Scenes/Bad.scene.json: object 'Hero': unknown component type \"SceneTest.Nope\""},
      {"unknown installer", "Scenes/Bad.scene.json", R"({"context": {"installers": [{"$type": "SceneTest.None"}]}})",
       "unknown installer type \"SceneTest.None\""},
      {"unknown component in a template", "Resources/Bad.prefab.json",
       R"({"objects": [{"name": "Rocket", "components": [{"$type": "SceneTest.Nope"}]}]})",
       "Resources/Bad.prefab.json: object 'Rocket': unknown component type"},
      {"a template with a context", "Resources/Bad.prefab.json", R"({"context": {}, "objects": [{"name": "A"}]})",
       "Resources/Bad.prefab.json: a template has no scene context"},
      // Field values are read when the objects exist: a check that builds nothing passes them.
      {"registered types", "Scenes/Good.scene.json",
       R"({"context": {"installers": [{"$type": "SceneTest.TestInstaller"}]},
           "objects": [{"name": "Hero", "components": [{"$type": "SceneTest.Mover", "speed": "fast"}]}]})",
       nullptr},
  };
  const std::size_t liveBefore = platform::Object::LiveCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAsset(c.path, c.text);
    if (c.error == nullptr) {
      EXPECT_NO_THROW(platform::CheckSceneFile(c.path));
      continue;
    }
    // The message has to be compared as well, so the exception is caught by hand. Returning
    // without a throw counts as a failure.
    try {
      platform::CheckSceneFile(c.path);
      ADD_FAILURE() << "no error";
    } catch (const platform::SceneError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.error));
    }
  }
  // This covers the passing file as well as the failing ones: neither may leave an object or a
  // scene behind.
  EXPECT_EQ(platform::Object::LiveCount(), liveBefore);
  EXPECT_EQ(SceneManager::SceneCount(), 0);
}

}  // namespace
}  // namespace scene_test
