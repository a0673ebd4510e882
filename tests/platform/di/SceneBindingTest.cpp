// SPDX-License-Identifier: MIT
// The binding kinds that reach into scenes and resources.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/Injectable.h"
#include "platform/SceneContext.h"
#include "test_support/EngineFixture.h"

using namespace platform;
using ::testing::HasSubstr;

namespace di_scene_test {

// Checks bindings whose objects come from a scene, a resource or a template, and who destroys them
// afterwards. The fixture sets up a scene context with a fake resource provider; a test passes its
// bindings to Run and resolves from the returned container. Objects the context made go when it is
// disposed, while objects it merely found stay in the scene. Destruction is checked after one more
// frame.
struct Model {};
struct Settings {
  float speed = 1.f;
};

class Hud : public Component {};
class Body : public Component, public Injectable<Body> {
 public:
  void Construct(Model& m) { model = &m; }
  Model* model = nullptr;
};
// Takes one dependency in its constructor and one by method, then notes in Awake whether the
// second had arrived, so the order of creation, injection and waking becomes visible.
class Awaker : public Component {
 public:
  using InjectCtor = Ctor<Model&>;
  explicit Awaker(Model& m) : model(&m) {}
  void Construct(Settings& s) { settings = &s; }
  Model* model;
  Settings* settings = nullptr;
  bool settingsAtAwake = false;

 protected:
  void Awake() override { settingsAtAwake = settings != nullptr; }
};

class FakeResources : public IResourceProvider {
 public:
  std::shared_ptr<void> LoadAsset(std::string_view path, const std::type_info& type) override {
    // The result is a shared_ptr<void>, which no longer knows its type, so the requested type has
    // to be compared before the asset is handed over.
    if (path != "Settings/Player" || type != typeid(Settings)) return nullptr;
    return settings;
  }
  GameObject* InstantiateTemplate(std::string_view path, Scene& scene) override {
    if (path != "Game/Enemy") return nullptr;
    auto& root = scene.CreateGameObject("Enemy");
    auto& child = scene.CreateGameObject("Body");
    child.GetTransform().SetParent(&root.GetTransform());
    // Body sits on an inactive child, not on the returned root, so the lookup has to search
    // downwards and include inactive objects.
    child.SetActive(false);
    child.AddComponent<Body>();
    // Counts the templates built, which shows whether a binding reuses one or makes another.
    ++made;
    return &root;
  }
  std::shared_ptr<Settings> settings = std::make_shared<Settings>(Settings{2.5f});
  int made = 0;
};

class SceneBindingTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    // The engine has to exist before a scene can be created in it.
    EngineTest::SetUp();
    scene_ = &engine().CreateScene("Level");
    context_ = &scene_->CreateGameObject("SceneContext").AddComponent<SceneContext>();
    // The context receives a plain pointer to a fixture member, so the fixture keeps ownership of
    // the provider.
    context_->SetResourceProvider(&resources_);
  }
  DiContainer& Run(std::function<void(DiContainer&)> install) {
    // Binds Model ahead of the test's own bindings because Body and Awaker need it. The function
    // is moved into the installer, which runs later, inside context_->Run().
    context_->AddInstaller([install = std::move(install)](DiContainer& c) {
      c.Bind<Model>().AsSingle();
      install(c);
    });
    context_->Run();
    return context_->Container();
  }

  FakeResources resources_;
  Scene* scene_ = nullptr;
  SceneContext* context_ = nullptr;
};

TEST_F(SceneBindingTest, ComponentsMadeByTheContextAreInjectedAndDestroyedWithIt) {
  DiContainer& c = Run([](DiContainer& b) {
    b.Bind<Settings>().FromResource("Settings/Player").AsSingle();
    b.Bind<Hud>().FromNewComponentOnRoot().AsSingle();
    b.Bind<Awaker>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
    b.Bind<Body>().FromResourceTemplate("Game/Enemy").AsTransient();
  });
  EXPECT_EQ(c.Resolve<Settings>().speed, 2.5f);
  EXPECT_EQ(&c.Resolve<Hud>().GetGameObject(), &context_->GetGameObject());

  Awaker& awaker = c.Resolve<Awaker>();
  // The new object takes its name from the component type, without the namespace.
  EXPECT_EQ(awaker.GetGameObject().Name(), "Awaker");
  EXPECT_EQ(awaker.model, &c.Resolve<Model>());
  // Had Awake run on adding the component, before injection, the flag would be false.
  EXPECT_TRUE(awaker.settingsAtAwake);  // woke up with its dependencies given

  Body& first = c.Resolve<Body>();
  Body& second = c.Resolve<Body>();
  EXPECT_NE(&first, &second);
  // A transient template binding builds the whole template again for each resolve, here twice.
  EXPECT_EQ(resources_.made, 2);
  EXPECT_EQ(first.model, &c.Resolve<Model>());

  // Taken before disposal, because the raw references cannot be used once the objects are
  // destroyed.
  Ref<Hud> hud = &c.Resolve<Hud>();
  Ref<GameObject> awakerObject = &awaker.GetGameObject();
  Ref<GameObject> enemy = scene_->Find("Enemy");
  context_->Dispose();
  Frames(1);
  EXPECT_FALSE(hud.IsValid());
  EXPECT_FALSE(awakerObject.IsValid());
  EXPECT_FALSE(enemy.IsValid());
  // Hud was added to this object, so disposal has to remove the component and leave its owner
  // standing.
  EXPECT_TRUE(context_->GetGameObject().ActiveSelf());  // the context's own object stays
}

TEST_F(SceneBindingTest, SceneObjectsFoundOrGivenAreCheckedOnUse) {
  auto& hidden = scene_->CreateGameObject("HudRoot");
  hidden.SetActive(false);
  // Its object is inactive, so the hierarchy search must look at inactive objects as well.
  Hud& hud = hidden.AddComponent<Hud>();
  Body& given = scene_->CreateGameObject("Given").AddComponent<Body>();

  DiContainer& c = Run([&](DiContainer& b) {
    b.Bind<Hud>().FromComponentInHierarchy().AsSingle();
    // Binding a Ref instead of a plain reference lets the container notice that the object has
    // been destroyed and throw rather than return a dead component.
    b.Bind<Body>().FromInstance(Ref<Body>(&given));
  });
  EXPECT_EQ(&c.Resolve<Hud>(), &hud);
  EXPECT_EQ(given.model, &c.Resolve<Model>());  // a scene component: injected when the context installed

  Destroy(given);
  Frames(1);
  try {
    c.Resolve<Body>();
    FAIL() << "no exception";
  } catch (const DiException& e) {
    EXPECT_THAT(e.what(), HasSubstr("The scene object bound to 'di_scene_test::Body' no longer exists"));
  }
  context_->Dispose();
  Frames(1);
  EXPECT_EQ(scene_->Find("HudRoot"), &hidden);  // found, not made: the scene keeps it
}

TEST_F(SceneBindingTest, MissingResourcesAndComponentsAreErrors) {
  struct Case {
    const char* name;
    std::function<void(DiContainer&)> bind;
    const char* message;
  };
  // NonLazy forces creation during Run, so a missing source fails there and not at some later
  // resolve. The last case needs no NonLazy, because a component with no source is already
  // rejected as an unfinished binding.
  const Case cases[] = {
      {"asset", [](DiContainer& c) { c.Bind<Settings>().FromResource("Settings/None").AsSingle().NonLazy(); },
       "No resource 'Settings/None' of type 'di_scene_test::Settings' was found"},
      {"template", [](DiContainer& c) { c.Bind<Body>().FromResourceTemplate("Game/None").AsSingle().NonLazy(); },
       "No resource template 'Game/None' was found"},
      {"component in template",
       [](DiContainer& c) { c.Bind<Hud>().FromResourceTemplate("Game/Enemy").AsSingle().NonLazy(); },
       "The resource template 'Game/Enemy' has no component 'di_scene_test::Hud'"},
      {"hierarchy", [](DiContainer& c) { c.Bind<Hud>().FromComponentInHierarchy().AsSingle().NonLazy(); },
       "No component 'di_scene_test::Hud' was found in scene 'hierarchy'"},
      {"component without a source", [](DiContainer& c) { c.Bind<Hud>().AsSingle(); }, "has no way to make"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case gets a scene named after it, which is why the hierarchy message expects the scene
    // name 'hierarchy'.
    auto& context = engine().CreateScene(k.name).CreateGameObject("Context").AddComponent<SceneContext>();
    context.SetResourceProvider(&resources_);
    // Capturing the case by reference is enough, since the context runs within the same pass of
    // the loop.
    context.AddInstaller([&](DiContainer& c) {
      c.Bind<Model>().AsSingle();
      k.bind(c);
    });
    try {
      context.Run();
      ADD_FAILURE() << "no exception";
    } catch (const DiException& e) {
      EXPECT_THAT(e.what(), HasSubstr(k.message));
    }
  }
  Frames(1);
  EXPECT_EQ(scene_->Find("Enemy"), nullptr);  // the template object without the component was removed
}

}  // namespace di_scene_test
