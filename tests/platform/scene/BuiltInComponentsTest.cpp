// SPDX-License-Identifier: MIT
// The engine's own components in template files: audio sources, particle systems and cameras
// built with their file values, referenced by game components, copied, and the bad values that
// must be logged or refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/AudioSystem.h"
#include "platform/BuiltInComponents.h"
#include "platform/Log.h"
#include "platform/MeshPrimitives.h"
#include "platform/Physics.h"
#include "platform/SceneError.h"
#include "platform/Templates.h"
#include "platform/TypedJson.h"
#include "platform/WavFile.h"
#include "tests/platform/scene/SceneTestTypes.h"

namespace scene_test {
namespace {

using platform::AudioSource;
using platform::Camera;
using platform::GameObject;
using platform::ParticleSystem;
using platform::Templates;
using ::testing::HasSubstr;
using Json = platform::TypedJson::Json;

/// A game component that refers to built-in components by field.
class Holder : public platform::Component {
 public:
  // Filled from a "$ref" that names an object; the reference then points at that object's
  // component of the field's type.
  platform::Ref<AudioSource> sound;
  std::vector<platform::Ref<ParticleSystem>> effects;
  // Gives the registry the type name and field names under which a template can set this
  // component. They must match the "$type" and keys in the effect template below.
  static void Describe(platform::ClassBuilder<Holder>& c) {
    c.Name("BuiltInTest.Holder", "Tests");
    c.Field("sound", &Holder::sound);
    c.Field("effects", &Holder::effects);
  }
};

// The root refers to objects that come later in the list, so references have to be resolved after
// all objects are read. A zero emission rate leaves the burst as the one source of particles. Keys
// such as startSpeed and playOnAwake are left out on purpose to show that defaults stay. Speaker
// comes before Sparks, and the copy test relies on that order for child indices.
constexpr const char* kEffectTemplate = R"({
  "objects": [
    {"id": "root", "name": "Effect",
     "components": [
       {"$type": "BuiltInTest.Holder", "sound": {"$ref": "speaker"}, "effects": [{"$ref": "sparks"}]},
       {"$type": "Platform.Camera", "fieldOfView": 50, "nearClipPlane": 0.05, "farClipPlane": 300,
        "orthographic": true, "orthographicSize": 3, "depth": 2,
        "backgroundColor": [0.1, 0.2, 0.3, 1]}]},
    {"id": "speaker", "name": "Speaker", "parent": "root",
     "components": [{"$type": "Platform.AudioSource", "clip": "Audio/Beep.wav",
                     "outputAudioMixerGroup": "SFX", "loop": true, "volume": 0.6, "pitch": 1.5}]},
    {"id": "sparks", "name": "Sparks", "parent": "root",
     "components": [
       {"$type": "Platform.ParticleSystem",
        "main": {"duration": 1, "loop": false, "startLifetime": {"constantMin": 2, "constantMax": 3},
                 "startColor": {"colorMin": [1, 0, 0, 1], "colorMax": [0, 0, 1, 0.5]},
                 "simulationSpace": "World", "gravityModifier": 0.5, "clock": "Real", "maxParticles": 50},
        "emission": {"rateOverTime": {"constantMin": 0, "constantMax": 0},
                     "bursts": [{"time": 0.1, "count": 20, "cycleCount": 1, "repeatInterval": 0.01, "probability": 1}]},
        "shape": {"shapeType": "Hemisphere", "radius": 0.5, "scale": [1, 2, 3]},
        "randomSeed": 7},
       {"$type": "Platform.ParticleSystemRenderer"}]}
  ]})";

// A kinematic torso with an arm on a character joint and a leg on a hinge, and a walker.
constexpr const char* kRagdollTemplate = R"({
  "objects": [
    {"id": "torso", "name": "Torso",
     "components": [{"$type": "Platform.Rigidbody", "mass": 3, "isKinematic": true, "angularDrag": 0.5}]},
    {"id": "arm", "name": "Arm", "parent": "torso",
     "components": [
       {"$type": "Platform.Rigidbody", "mass": 0.5},
       {"$type": "Platform.CharacterJoint", "connectedBody": {"$ref": "torso"}, "anchor": [0, 0.5, 0],
        "axis": [0, 2, 0], "swingAxis": [1, 0, 0], "lowTwistLimit": -10, "highTwistLimit": 30,
        "swing1Limit": 45, "swing2Limit": 15}]},
    {"id": "leg", "name": "Leg", "parent": "torso",
     "components": [
       {"$type": "Platform.Rigidbody"},
       {"$type": "Platform.HingeJoint", "connectedBody": {"$ref": "torso"}, "anchor": [0, 1, 0], "axis": [1, 0, 0],
        "useLimits": true, "limits": {"min": -20, "max": 60}}]},
    {"id": "walker", "name": "Walker", "parent": "torso",
     "components": [{"$type": "Platform.CharacterController", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8}]}
  ]})";

// A kinematic sword made of child colliders with meshes, and a lamp; two parts share a look.
constexpr const char* kSwordTemplate = R"({
  "objects": [
    {"id": "sword", "name": "Sword",
     "components": [
       {"$type": "Platform.Rigidbody", "mass": 2, "isKinematic": true, "kinematicContacts": true,
        "collisionDetectionMode": "ContinuousSpeculative", "constraints": ["FreezeRotation", "FreezePositionY"]},
       {"$type": "Platform.Light", "type": "Spot", "color": [1, 0.5, 0, 1], "intensity": 2, "range": 4,
        "spotAngle": 45, "shadows": "Soft"}]},
    {"id": "blade", "name": "Blade", "parent": "sword", "position": [0, 0, 0.6],
     "components": [
       {"$type": "Platform.BoxCollider", "center": [0, 0, 0.1], "size": [0.1, 0.02, 1]},
       {"$type": "Platform.MeshFilter", "primitive": {"type": "Cube", "size": [0.1, 0.02, 1], "center": [0, 0, 0.1]}},
       {"$type": "Platform.MeshRenderer", "materials": [
         {"shader": "Lit", "color": [0.8, 0.8, 0.9, 1], "floats": {"_Glossiness": 0.9, "_Metallic": 1}},
         {"shader": "Unlit", "color": [1, 1, 1, 0.5], "renderQueue": 3000}]}]},
    {"id": "guard", "name": "Guard", "parent": "sword",
     "components": [
       {"$type": "Platform.CapsuleCollider", "radius": 0.03, "height": 0.3, "direction": 0, "isTrigger": true},
       {"$type": "Platform.MeshFilter", "mesh": "Capsule"},
       {"$type": "Platform.MeshRenderer", "materials": [
         {"shader": "Lit", "color": [0.8, 0.8, 0.9, 1], "floats": {"_Glossiness": 0.9, "_Metallic": 1}}]}]},
    {"id": "pommel", "name": "Pommel", "parent": "sword", "position": [0, 0, -0.2],
     "components": [
       {"$type": "Platform.SphereCollider", "center": [0, 0, -0.02], "radius": 0.04},
       {"$type": "Platform.MeshFilter", "mesh": "Sphere"},
       {"$type": "Platform.MeshRenderer", "materials": [{"shader": "Lit", "color": [0.3, 0.2, 0.1, 1]}]}]}
  ]})";

// Readies each test with the built-in components and Holder registered, one valid sound, three
// templates and an empty scene. Registration has to come before a template is instantiated, since
// templates name their components by registered type.
class BuiltIns : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    platform::RegisterBuiltInComponents();
    platform::RegisterBuiltInComponents();  // a second call changes nothing
    platform::ComponentRegistry::Register<Holder>();
    platform::WavData beep;
    // The number of samples comes back in the effect test, where the loaded clip must report the
    // same 2205.
    beep.samples.assign(2205, 0.25f);
    WriteAsset("Audio/Beep.wav", platform::WavFile::Encode16(beep));
    WriteAsset("Resources/Effect.prefab.json", kEffectTemplate);
    WriteAsset("Resources/Ragdoll.prefab.json", kRagdollTemplate);
    WriteAsset("Resources/Sword.prefab.json", kSwordTemplate);
    level_ = &engine().CreateScene("Level");
  }

  // Valid once SetUp has run. The engine owns the scene; the fixture just points at it.
  platform::Scene& Level() { return *level_; }

  /// The template `name`: one object "Thing" with one component of type `tag` and these fields.
  void WriteOne(const std::string& name, const std::string& tag, const Json& fields) {
    // The fields are merged over the type tag, so a "$type" among them would replace it.
    Json component = {{"$type", tag}};
    component.update(fields);
    // Json::array is spelled out because a brace list made only of string-led pairs turns into an
    // object. For a light with one field the result has the shape {"objects": [{"name": "Thing",
    // "components": [{"$type": "Platform.Light", "intensity": -1}]}]}. The object has no id or
    // parent, so it becomes the root that Instantiate returns.
    const Json doc = {{"objects", Json::array({{{"name", "Thing"}, {"components", Json::array({component})}}})}};
    WriteAsset("Resources/" + name + ".prefab.json", doc.dump());
  }

  platform::Scene* level_ = nullptr;
};

// Finds an object by name and returns its component of type T. The search covers the root's whole
// scene and not just the objects below it, so the name should be unique there. Once a template has
// been instantiated twice, the second one's parts are better reached through its own transform, as
// the sword test does.
template <class T>
T& Child(GameObject& root, const std::string& name) {
  GameObject* object = root.GetScene().Find(name);
  EXPECT_NE(object, nullptr) << name;
  T* component = object->GetComponent<T>();
  EXPECT_NE(component, nullptr) << name;
  return *component;
}

// Follows one template from file to running components: first the values as loaded, then the
// references between objects, and last the behaviour over frames. Values that differ from the
// defaults show that the file was read; absent ones show that defaults survive.
TEST_F(BuiltIns, TemplateBuildsThemWithTheFileValuesAndGameFieldsPointAtThem) {
  GameObject& root = Templates::Instantiate("Effect", Level());
  auto& source = Child<AudioSource>(root, "Speaker");
  auto& sparks = Child<ParticleSystem>(root, "Sparks");
  auto* camera = root.GetComponent<Camera>();
  auto* holder = root.GetComponent<Holder>();
  // Both pointers are used without further checks below, so the test stops here if either is
  // missing.
  ASSERT_TRUE(camera && holder);
  EXPECT_NE(sparks.GetComponent<platform::ParticleSystemRenderer>(), nullptr);

  ASSERT_NE(source.Clip(), nullptr);
  EXPECT_EQ(source.Clip()->Samples(), 2205);
  // Compared as pointers: the name in the file has to lead to the group object of the current
  // mixer, not to another one with the same name.
  EXPECT_EQ(source.OutputAudioMixerGroup(), platform::AudioSystem::Current().Mixer()->FindGroup("SFX"));
  EXPECT_TRUE(source.Loop());
  EXPECT_FLOAT_EQ(source.Volume(), 0.6f);
  EXPECT_FLOAT_EQ(source.Pitch(), 1.5f);
  // The file does not ask for playing on awake, so the source stays silent until the Play call at
  // the end.
  EXPECT_FALSE(source.PlayOnAwake());
  EXPECT_FALSE(source.IsPlaying());

  EXPECT_FLOAT_EQ(sparks.Main.duration, 1.f);
  EXPECT_FALSE(sparks.Main.loop);
  EXPECT_FLOAT_EQ(sparks.Main.startLifetime.constantMax, 3.f);
  // Four numbers in the file, in the order red, green, blue, alpha.
  EXPECT_EQ(sparks.Main.startColor.colorMax, platform::Color(0, 0, 1, 0.5f));
  EXPECT_EQ(sparks.Main.simulationSpace, platform::ParticleSystemSimulationSpace::World);
  EXPECT_EQ(sparks.Main.clock, platform::Clock::Real);
  EXPECT_EQ(sparks.Main.maxParticles, 50);
  EXPECT_FLOAT_EQ(sparks.Main.startSpeed.constantMin, 5.f);  // absent: the default stays
  ASSERT_EQ(sparks.Emission.bursts.size(), 1u);
  EXPECT_EQ(sparks.Emission.bursts[0].count, 20);
  EXPECT_EQ(sparks.Shape.shapeType, platform::ParticleSystemShapeType::Hemisphere);
  EXPECT_EQ(sparks.Shape.scale, glm::vec3(1, 2, 3));
  EXPECT_EQ(sparks.RandomSeed, 7u);

  EXPECT_FLOAT_EQ(camera->FieldOfView(), 50.f);
  EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.05f);
  EXPECT_FLOAT_EQ(camera->FarClipPlane(), 300.f);
  EXPECT_TRUE(camera->Orthographic());
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 3.f);
  EXPECT_FLOAT_EQ(camera->Depth(), 2.f);
  EXPECT_EQ(camera->BackgroundColor(), platform::Color(0.1f, 0.2f, 0.3f, 1.f));

  // The file names the object "speaker", yet the field ends up at the AudioSource on it.
  EXPECT_EQ(holder->sound.Get(), &source);
  ASSERT_EQ(holder->effects.size(), 1u);
  EXPECT_EQ(holder->effects[0].Get(), &sparks);

  // Played on awake by default; the burst fires 0.1 s in.
  EXPECT_TRUE(sparks.IsPlaying());
  // Five frames are 5/60 = 0.083 s, just short of the burst at 0.1 s. Two more make 0.117 s, which
  // is past it. The sixth frame, at 0.1 s exactly, is stepped over so that rounding cannot decide
  // the result.
  Frames(5);
  EXPECT_EQ(sparks.ParticleCount(), 0);
  Frames(2);
  // All twenty come from the burst, which stays below the limit of 50 particles. Their lifetime is
  // at least 2 s, so none has died yet.
  EXPECT_EQ(sparks.ParticleCount(), 20);
  holder->sound->Play();
  EXPECT_TRUE(source.IsPlaying());
}

// Checks the values as loaded first and the joints in action afterwards, because whether a joint
// is joined is read after frames have run.
TEST_F(BuiltIns, TemplateBuildsJointsBodiesAndControllersThatWork) {
  GameObject& torso = Templates::Instantiate("Ragdoll", Level());
  auto* body = torso.GetComponent<platform::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->Mass(), 3.f);
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_FLOAT_EQ(body->AngularDrag(), 0.5f);

  auto& arm = Child<platform::CharacterJoint>(torso, "Arm");
  // The same body object as on the torso, reached from a child through the template reference.
  EXPECT_EQ(arm.ConnectedBody().Get(), body);
  EXPECT_EQ(arm.Anchor(), glm::vec3(0, 0.5f, 0));
  // The file gives (0, 2, 0); divided by its length of 2 this is (0, 1, 0). Exact comparison works
  // because these numbers have no rounding error.
  EXPECT_EQ(arm.Axis(), glm::vec3(0, 1, 0));  // made a unit axis
  EXPECT_EQ(arm.SwingAxis(), glm::vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(arm.LowTwistLimit(), -10.f);
  EXPECT_FLOAT_EQ(arm.HighTwistLimit(), 30.f);
  EXPECT_FLOAT_EQ(arm.Swing1Limit(), 45.f);
  EXPECT_FLOAT_EQ(arm.Swing2Limit(), 15.f);

  auto& leg = Child<platform::HingeJoint>(torso, "Leg");
  EXPECT_EQ(leg.ConnectedBody().Get(), body);
  EXPECT_TRUE(leg.UseLimits());
  // The file nests min and max in one object, and they arrive as one JointLimits value.
  EXPECT_EQ(leg.Limits(), (platform::JointLimits{-20.f, 60.f}));

  auto& walker = Child<platform::CharacterController>(torso, "Walker");
  EXPECT_EQ(walker.Center(), glm::vec3(0, 0.9f, 0));
  EXPECT_FLOAT_EQ(walker.Radius(), 0.3f);
  EXPECT_FLOAT_EQ(walker.Height(), 1.8f);

  // Gives the physics steps time to make the joints; both must then report that they are
  // connected.
  Frames(2);
  EXPECT_TRUE(arm.IsJoined());
  EXPECT_TRUE(leg.IsJoined());
}

// Checks a body whose shape is made of its children's colliders, then how meshes and materials are
// shared between parts, and finally a second instance and a copy. The order counts: the guard's
// material is changed partway through, so the later comparisons with the copy also cover a value
// that no longer matches the file.
TEST_F(BuiltIns, TemplateBuildsACompoundBodyOfChildCollidersWithMeshesAndMaterials) {
  using namespace platform;
  GameObject& sword = Templates::Instantiate("Sword", Level());
  auto* body = sword.GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_TRUE(body->KinematicContacts());
  EXPECT_EQ(body->GetCollisionDetectionMode(), CollisionDetectionMode::ContinuousSpeculative);
  // The file lists the constraints as names, and they are combined into one set of flags.
  EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);

  auto& blade = Child<BoxCollider>(sword, "Blade");
  auto& guard = Child<CapsuleCollider>(sword, "Guard");
  auto& pommel = Child<SphereCollider>(sword, "Pommel");
  EXPECT_EQ(blade.Center(), glm::vec3(0, 0, 0.1f));
  EXPECT_EQ(blade.Size(), glm::vec3(0.1f, 0.02f, 1));
  // The blade's entry does not mention isTrigger, in contrast to the guard's, so this checks the
  // default.
  EXPECT_FALSE(blade.IsTrigger());
  EXPECT_FLOAT_EQ(guard.Radius(), 0.03f);
  EXPECT_FLOAT_EQ(guard.Height(), 0.3f);
  EXPECT_EQ(guard.Direction(), 0);
  EXPECT_TRUE(guard.IsTrigger());
  EXPECT_FLOAT_EQ(pommel.Radius(), 0.04f);
  // Every collider below the sword is part of its body, the trigger too.
  for (Collider* c : std::initializer_list<Collider*>{&blade, &guard, &pommel})
    EXPECT_EQ(c->AttachedRigidbody(), body) << c->GetGameObject().Name();
  // The blade sits at z = 0.6 with its box centre 0.1 further on, so it spans z = 0.2 to 1.2. A
  // ray going down at z = 0.8 meets it and stays clear of the guard at 0 and the pommel near
  // -0.22. No frame has run yet, so the query has to see freshly built colliders.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0.8f}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.Get(), &blade);
  // The hit reports the sword's body although the collider is on a child object.
  EXPECT_EQ(hit.rigidbody.Get(), body);

  // The blade's box is drawn where its collider is.
  const auto& bladeMesh = Child<MeshFilter>(sword, "Blade").SharedMesh();
  ASSERT_NE(bladeMesh, nullptr);
  EXPECT_LT(glm::length(bladeMesh->GetBounds().center - blade.Center()), 1e-5f);
  // Extents are half sizes, so 0.05 along x doubles to the 0.1 in the file.
  EXPECT_LT(glm::length(2.f * bladeMesh->GetBounds().extents - blade.Size()), 1e-5f);
  // A mesh given by name alone is the shared primitive itself, so the pointers are equal. The
  // blade gives a size and centre and therefore has a mesh with different bounds.
  EXPECT_EQ(Child<MeshFilter>(sword, "Guard").SharedMesh(), MeshPrimitives::Shared(PrimitiveType::Capsule));
  const auto& bladeLooks = Child<MeshRenderer>(sword, "Blade").SharedMaterials();
  ASSERT_EQ(bladeLooks.size(), 2u);
  EXPECT_EQ(bladeLooks[0]->ShaderName(), "Lit");
  EXPECT_EQ(bladeLooks[0]->GetColor(), Color(0.8f, 0.8f, 0.9f, 1));
  EXPECT_FLOAT_EQ(bladeLooks[0]->GetFloat("_Glossiness"), 0.9f);
  EXPECT_FLOAT_EQ(bladeLooks[0]->GetFloat("_Metallic"), 1.f);
  // This material has no renderQueue in the file and gets the geometry queue; the next one asks
  // for 3000.
  EXPECT_EQ(bladeLooks[0]->RenderQueue(), Material::kGeometryQueue);
  EXPECT_EQ(bladeLooks[1]->ShaderName(), "Unlit");
  EXPECT_EQ(bladeLooks[1]->RenderQueue(), Material::kTransparentQueue);
  // Equal inline materials are one material; a renderer's own copy leaves the others alone.
  auto& guardRenderer = Child<MeshRenderer>(sword, "Guard");
  // The guard's inline material repeats the blade's first one value for value, and the two
  // renderers hold the same object. The pommel's colour differs, so it has another.
  EXPECT_EQ(guardRenderer.SharedMaterial(), bladeLooks[0]);
  EXPECT_NE(Child<MeshRenderer>(sword, "Pommel").SharedMaterial(), bladeLooks[0]);
  // GetMaterial gives the guard a material of its own before the colour is set. Setting the colour
  // on the shared material instead would have turned the blade red as well.
  guardRenderer.GetMaterial()->SetColor(Color(1, 0, 0, 1));
  EXPECT_EQ(bladeLooks[0]->GetColor(), Color(0.8f, 0.8f, 0.9f, 1));

  auto* light = sword.GetComponent<Light>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->Type(), LightType::Spot);
  EXPECT_EQ(light->GetColor(), Color(1, 0.5f, 0, 1));
  EXPECT_FLOAT_EQ(light->Intensity(), 2.f);
  EXPECT_FLOAT_EQ(light->Range(), 4.f);
  EXPECT_FLOAT_EQ(light->SpotAngle(), 45.f);
  EXPECT_EQ(light->Shadows(), LightShadows::Soft);

  // A second sword shares the looks; a copy carries every value.
  GameObject& second = Templates::Instantiate("Sword", Level());
  // Looked up below the second sword, because a search by name through the scene could also meet
  // the first sword's blade.
  GameObject& secondBlade = second.GetTransform().Find("Blade")->GetGameObject();
  EXPECT_EQ(secondBlade.GetComponent<MeshRenderer>()->SharedMaterials(), bladeLooks);
  // Equal size and centre lead to the same mesh object, so more swords do not mean more meshes.
  EXPECT_EQ(secondBlade.GetComponent<MeshFilter>()->SharedMesh(), bladeMesh);
  // This overload copies a live object, where the calls above build from a file by name.
  GameObject& copy = Templates::Instantiate(sword);
  // Compares one component of a named part in the sword and in its copy. The second argument is a
  // null pointer that is not dereferenced; it is there to carry the component type into the
  // lambda.
  auto same = [&](const char* part, auto* kind) {
    using T = std::remove_pointer_t<decltype(kind)>;
    SCOPED_TRACE(part);
    const T* a = sword.GetTransform().Find(part)->GetGameObject().GetComponent<T>();
    const T* b = copy.GetTransform().Find(part)->GetGameObject().GetComponent<T>();
    // Returns from the lambda alone, so a missing part does not stop the checks on the others.
    ASSERT_TRUE(a && b);
    // Comparing the JSON form covers all the values the components write, without naming each
    // getter here.
    EXPECT_EQ(TypedJson::ToJson(*b), TypedJson::ToJson(*a));
  };
  for (const char* part : {"Blade", "Guard", "Pommel"}) {
    same(part, static_cast<MeshFilter*>(nullptr));
    same(part, static_cast<MeshRenderer*>(nullptr));
  }
  same("Blade", static_cast<BoxCollider*>(nullptr));
  same("Guard", static_cast<CapsuleCollider*>(nullptr));
  same("Pommel", static_cast<SphereCollider*>(nullptr));
  // The body and the light are on the root itself, where the lambda's lookup by child name does
  // not apply.
  EXPECT_EQ(TypedJson::ToJson(*copy.GetComponent<Rigidbody>()), TypedJson::ToJson(*body));
  EXPECT_EQ(TypedJson::ToJson(*copy.GetComponent<Light>()), TypedJson::ToJson(*light));
}

// Copies a whole object tree and checks two things: that values come through unchanged, and that
// references within the tree point into the copy and not back at the original.
TEST_F(BuiltIns, ACopyCarriesEveryFileValue) {
  GameObject& original = Templates::Instantiate("Effect", Level());
  GameObject& copy = Templates::Instantiate(original);
  auto json = [](auto& component) { return platform::TypedJson::ToJson(component); };

  auto& source = Child<AudioSource>(original, "Speaker");
  // Children keep the order of the template, so index 0 is Speaker and index 1 is Sparks. Going by
  // index keeps the lookup inside the copy, where both trees now hold objects with the same names.
  auto* copiedSource = copy.GetTransform().GetChild(0).GetGameObject().GetComponent<AudioSource>();
  auto* copiedSparks = copy.GetTransform().GetChild(1).GetGameObject().GetComponent<ParticleSystem>();
  ASSERT_TRUE(copiedSource && copiedSparks);
  EXPECT_EQ(json(*copiedSource), json(source));
  // A clip is written as its asset path, so the JSON of a source can be used to load the same file
  // again.
  EXPECT_EQ(json(*copiedSource)["clip"], "Audio/Beep.wav");
  EXPECT_EQ(copiedSource->Clip(), source.Clip());  // one clip for one file
  EXPECT_EQ(json(*copiedSparks), json(Child<ParticleSystem>(original, "Sparks")));
  EXPECT_EQ(copiedSparks->Emission.bursts.size(), 1u);
  EXPECT_EQ(json(*copy.GetComponent<Camera>()), json(*original.GetComponent<Camera>()));

  auto* holder = copy.GetComponent<Holder>();
  ASSERT_NE(holder, nullptr);
  // In the original this field points at the original's speaker. A plain copy of the reference
  // would still do so, and the copy would then play the wrong object's sound.
  EXPECT_EQ(holder->sound.Get(), copiedSource);
  ASSERT_EQ(holder->effects.size(), 1u);
  EXPECT_EQ(holder->effects[0].Get(), copiedSparks);
}

// A sound or mixer group that cannot be found must cost just that one value: the object is still
// built, an error is logged, and the other fields apply.
TEST_F(BuiltIns, ClipsAndGroupsThatCannotBeHadAreLoggedAndTheRestBuilds) {
  WriteAsset("Audio/Text.wav", "not a wave file");
  // A proper wave file, placed outside the assets folder. Its contents would load, so a refusal
  // can only be about where it lies. It is tried once by a relative path with ".." and once by its
  // full path.
  const std::string outside = (dir_ / "Outside.wav").string();
  test_support::WriteFile(outside, test_support::ReadFile(assets_ / "Audio/Beep.wav"));
  struct Case {
    std::string clip;
    std::string group;
    // Each of these texts has to be found among the logged errors.
    std::vector<std::string> logged;
  };
  const std::vector<Case> cases = {
      {"Audio/Missing.wav", "SFX", {"AudioSource on 'Thing': the clip 'Audio/Missing.wav' cannot be loaded"}},
      {"Audio/Text.wav", "SFX", {"AudioSource on 'Thing': the clip 'Audio/Text.wav' cannot be loaded"}},
      {"../Outside.wav",
       "SFX",
       {"AudioSource on 'Thing': the clip '../Outside.wav' is refused", "is not a path inside the assets folder"}},
      {outside, "SFX", {"the clip '" + outside + "' is refused", "is not a path inside the assets folder"}},
      {"Audio/Beep.wav", "Voices", {"AudioSource on 'Thing': the mixer 'GameMixer' has no group 'Voices'"}},
  };
  // Each case writes a template under its own name, Source0, Source1 and so on, so that no case
  // reads the file of another.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.clip + " / " + c.group);
    const std::string name = "Source" + std::to_string(i);
    WriteOne(name, "Platform.AudioSource", {{"clip", c.clip}, {"outputAudioMixerGroup", c.group}, {"volume", 0.25}});
    // Started after the file is written and dropped at the end of the round, so that each case
    // sees just the messages of its own instantiation.
    platform::ScopedLogCapture log(true);
    GameObject* thing = nullptr;
    // A pointer is used because the assignment sits inside the macro and a reference could not be
    // bound there and used afterwards.
    ASSERT_NO_THROW(thing = &Templates::Instantiate(name, Level()));
    auto* source = thing->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    for (const std::string& line : c.logged) EXPECT_TRUE(log.Contains(platform::LogLevel::Error, line)) << line;
    // A clip is expected exactly in the case that names the valid file, and a group exactly in
    // those that name SFX. So the last case keeps its clip without a group, and the first four
    // keep their group without a clip.
    EXPECT_EQ(source->Clip() != nullptr, c.clip == "Audio/Beep.wav");
    EXPECT_EQ(source->OutputAudioMixerGroup() != nullptr, c.group == "SFX");
    // The volume is good in every case and must come through whatever happened to the clip or
    // group.
    EXPECT_FLOAT_EQ(source->Volume(), 0.25f);
  }
}

// Sets two kinds of bad value apart. A number of the right type but out of range, or an unknown
// enum name, is logged and replaced, and the object still works. A value of the wrong JSON form
// makes the whole instantiation throw.
TEST_F(BuiltIns, OutOfRangeValuesAreLoggedAndBroughtIntoRangeAndMistypedOnesFailTheFile) {
  // One component with its fields, the error texts they must cause, and a check of what the
  // component holds afterwards. JSON has no literal for infinity or NaN, so those are written as
  // the strings "Infinity", "-Infinity" and "NaN".
  struct Case {
    std::string tag;
    Json fields;
    std::vector<std::string> logged;
    std::function<void(GameObject&)> check;
  };
  // Used by the checks below, which capture it by reference and so must run before this test
  // returns.
  auto ps = [](GameObject& o) -> ParticleSystem& { return *o.GetComponent<ParticleSystem>(); };
  const std::string kParticles = "Platform.ParticleSystem";
  const std::vector<Case> cases = {
      {kParticles,
       {{"main", {{"simulationSpeed", "Infinity"}}}},
       {"ParticleSystem on 'Thing': main.simulationSpeed inf is out of range (0 to 100); 100 is used"},
       [&](GameObject& o) { EXPECT_FLOAT_EQ(ps(o).Main.simulationSpeed, 100.f); }},
      {kParticles,
       {{"main", {{"maxParticles", 2147483647}}},
        {"emission", {{"rateOverTime", {{"constantMin", 1e30}, {"constantMax", 1e30}}}}}},
       {"main.maxParticles 2147483647 is out of range (0 to 100000); 100000 is used",
        "emission.rateOverTime.constantMax 1e+30 is out of range (0 to 100000); 100000 is used"},
       [&](GameObject& o) {
         // Both ends of the rate were given as 1e30 and both are brought down to 100000, so the
         // range does not end up with its minimum above its maximum.
         EXPECT_EQ(ps(o).Main.maxParticles, 100000);
         EXPECT_FLOAT_EQ(ps(o).Emission.rateOverTime.constantMin, 100000.f);
       }},
      {kParticles,
       {{"emission", {{"bursts", Json::array({{{"time", "-Infinity"}, {"cycleCount", 0}}})}}}},
       {"emission.bursts[0].time -inf is out of range"},
       [&](GameObject& o) { EXPECT_EQ(ps(o).Emission.bursts.at(0).time, 0.f); }},
      {kParticles,
       {{"randomSeed", -1}},
       {"ParticleSystem on 'Thing': randomSeed -1 is out of range (0 to 4294967295); 0 is kept"},
       [&](GameObject& o) { EXPECT_EQ(ps(o).RandomSeed, 0u); }},
      {"Platform.AudioSource",
       {{"volume", 5}},
       {"AudioSource on 'Thing': volume 5 is out of range (0 to 1); 1 is used"},
       [](GameObject& o) { EXPECT_FLOAT_EQ(o.GetComponent<AudioSource>()->Volume(), 1.f); }},
      {"Platform.Camera",
       {{"fieldOfView", 500}},
       {"Camera on 'Thing': fieldOfView 500 is out of range (1e-05 to 179); 179 is used"},
       [](GameObject& o) { EXPECT_FLOAT_EQ(o.GetComponent<Camera>()->FieldOfView(), 179.f); }},
      {"Platform.CharacterJoint",
       {{"swing1Limit", 500}, {"lowTwistLimit", -400}, {"swingAxis", {0, 0, 0}}},
       {"Joint on 'Thing': swing1Limit 500 is out of range (0 to 180); 180 is used",
        "Joint on 'Thing': lowTwistLimit -400 is out of range (-180 to 180); -180 is used",
        "CharacterJoint on 'Thing': swingAxis is not a direction; Y is used"},
       [](GameObject& o) {
         auto* j = o.GetComponent<platform::CharacterJoint>();
         // Numbers beyond the range go to the nearer end: 500 becomes 180 and -400 becomes -180. A
         // zero vector has no nearer direction, so a fixed axis takes its place.
         EXPECT_FLOAT_EQ(j->Swing1Limit(), 180.f);
         EXPECT_FLOAT_EQ(j->LowTwistLimit(), -180.f);
         EXPECT_EQ(j->SwingAxis(), glm::vec3(0, 1, 0));
       }},
      {"Platform.HingeJoint",
       {{"axis", {0, 0, 0}}, {"limits", {{"min", "NaN"}, {"max", 90}}}},
       {"Joint on 'Thing': axis (0, 0, 0) is not a direction; X is used",
        "Joint on 'Thing': minLimit nan is out of range (-180 to 180); -90 is used"},
       [](GameObject& o) {
         auto* j = o.GetComponent<platform::HingeJoint>();
         EXPECT_EQ(j->Axis(), glm::vec3(1, 0, 0));
         // NaN is neither above nor below the range, so there is no nearer end to go to; the lower
         // limit becomes -90 instead. The valid upper limit of 90 is untouched.
         EXPECT_EQ(j->Limits(), (platform::JointLimits{-90.f, 90.f}));
       }},
      {"Platform.CharacterController",
       {{"radius", -1}, {"height", "Infinity"}},
       {"CharacterController on 'Thing': radius -1 must be above zero; 0.5 is kept",
        "CharacterController on 'Thing': height inf must be finite and not negative; 2 is kept"},
       [](GameObject& o) {
         // Here the bad value is not moved to the edge of a range; the component keeps the 0.5 and
         // 2 it had before.
         EXPECT_FLOAT_EQ(o.GetComponent<platform::CharacterController>()->Radius(), 0.5f);
         EXPECT_FLOAT_EQ(o.GetComponent<platform::CharacterController>()->Height(), 2.f);
       }},
      {"Platform.Rigidbody",
       {{"mass", -1}},
       {"Rigidbody on 'Thing': mass -1 is refused"},
       [](GameObject& o) { EXPECT_FLOAT_EQ(o.GetComponent<platform::Rigidbody>()->Mass(), 1.f); }},
      {"Platform.BoxCollider",
       {{"size", {1, -2, 1}}, {"center", {0, "NaN", 0}}},
       {"BoxCollider on 'Thing': size (1, -2, 1) is refused",
        "BoxCollider on 'Thing': center (0, nan, 0) is not finite"},
       [](GameObject& o) {
         // One bad part refuses the whole vector: (1, -2, 1) leaves the size at (1, 1, 1), and the
         // center stays at the origin.
         EXPECT_EQ(o.GetComponent<platform::BoxCollider>()->Size(), glm::vec3(1.f));
         EXPECT_EQ(o.GetComponent<platform::BoxCollider>()->Center(), glm::vec3(0.f));
       }},
      {"Platform.SphereCollider",
       {{"radius", "NaN"}},
       {"SphereCollider on 'Thing': radius nan is refused"},
       [](GameObject& o) { EXPECT_FLOAT_EQ(o.GetComponent<platform::SphereCollider>()->Radius(), 0.5f); }},
      {"Platform.CapsuleCollider",
       {{"height", -1}, {"direction", 3}, {"radius", 0.2}},
       {"CapsuleCollider on 'Thing': height -1 is refused", "CapsuleCollider on 'Thing': direction 3 is refused"},
       [](GameObject& o) {
         // Refusing the height and direction does not hold back the valid radius, which comes
         // after them in the case above.
         auto* capsule = o.GetComponent<platform::CapsuleCollider>();
         EXPECT_FLOAT_EQ(capsule->Height(), 2.f);
         EXPECT_EQ(capsule->Direction(), 1);
         EXPECT_FLOAT_EQ(capsule->Radius(), 0.2f);
       }},
      {"Platform.MeshFilter",
       {{"mesh", "Teapot"}},
       {"MeshFilter on 'Thing': there is no primitive mesh 'Teapot'"},
       [](GameObject& o) { EXPECT_EQ(o.GetComponent<platform::MeshFilter>()->SharedMesh(), nullptr); }},
      {"Platform.MeshFilter",
       {{"primitive", {{"type", "Capsule"}, {"radius", -1}, {"height", "NaN"}, {"center", {"Infinity", 0, 0}}}}},
       {"MeshFilter on 'Thing': primitive radius -1 must be finite and not negative; 0.5 is used",
        "MeshFilter on 'Thing': primitive height nan must be finite and not negative; 2 is used",
        "MeshFilter on 'Thing': primitive center (inf, 0, 0) is not finite; the origin is used"},
       [](GameObject& o) {
         const auto& mesh = o.GetComponent<platform::MeshFilter>()->SharedMesh();
         ASSERT_NE(mesh, nullptr);  // the default capsule, at the origin
         // Radius 0.5 and height 2 give a capsule of 1 by 2 by 1, whose half sizes are 0.5, 1 and
         // 0.5.
         EXPECT_LT(glm::length(mesh->GetBounds().extents - glm::vec3(0.5f, 1.f, 0.5f)), 1e-4f);
         EXPECT_LT(glm::length(mesh->GetBounds().center), 1e-4f);
       }},
      {"Platform.MeshRenderer",
       {{"materials", Json::array({{{"shader", ""}, {"color", {1, "NaN", 0, 1}}, {"renderQueue", 9000}},
                                   {{"floats", {{"_Cutoff", "Infinity"}, {"", 1}}}}})}},
       {"MeshRenderer on 'Thing': materials[0]: the shader name is empty; Standard is used",
        "materials[0]: color [1, nan, 0, 1] is not finite; white is used",
        "materials[0]: renderQueue 9000 is out of range (0 to 5000); 5000 is used",
        "materials[1]: float _Cutoff inf is not finite; 0 is used", "materials[1]: a float without a name is dropped"},
       [](GameObject& o) {
         const auto& m = o.GetComponent<platform::MeshRenderer>()->SharedMaterials();
         // Both materials are kept in their places; bad values do not drop an entry and shift the
         // ones after it.
         ASSERT_EQ(m.size(), 2u);
         EXPECT_EQ(m[0]->ShaderName(), "Standard");
         EXPECT_EQ(m[0]->GetColor(), platform::Color::White());
         EXPECT_EQ(m[0]->RenderQueue(), 5000);
         // The infinite float is set to 0 but is still there as a property, while the nameless one
         // is dropped.
         EXPECT_TRUE(m[1]->HasProperty("_Cutoff"));
         EXPECT_FLOAT_EQ(m[1]->GetFloat("_Cutoff"), 0.f);
       }},
      {"Platform.Light",
       {{"intensity", -1}, {"spotAngle", 500}},
       {"Light on 'Thing': intensity -1 is out of range", "Light on 'Thing': spotAngle 500 is out of range"},
       [](GameObject& o) {
         // Clamped to the nearer end: -1 goes up to 0 and 500 comes down to 179.
         EXPECT_FLOAT_EQ(o.GetComponent<platform::Light>()->Intensity(), 0.f);
         EXPECT_FLOAT_EQ(o.GetComponent<platform::Light>()->SpotAngle(), 179.f);
       }},
      {"Platform.Rigidbody",
       {{"constraints", {"FreezeRotationY", "Sideways"}}, {"collisionDetectionMode", "Psychic"}},
       {"\"Sideways\" is not a name of Platform.RigidbodyConstraints",
        "\"Psychic\" is not a name of "
        "Platform.CollisionDetectionMode"},
       [](GameObject& o) {
         auto* rb = o.GetComponent<platform::Rigidbody>();
         // The known name in the list still counts, and just the unknown one is left out.
         EXPECT_EQ(rb->Constraints(), platform::RigidbodyConstraints::FreezeRotationY);
         EXPECT_EQ(rb->GetCollisionDetectionMode(), platform::CollisionDetectionMode::Discrete);
       }},
      // An enum name the enum does not have: logged naming the file, and the default stays.
      {kParticles,
       {{"main", {{"simulationSpace", "Sideways"}, {"maxParticles", 7}}}},
       {"object 'Thing': component \"Platform.ParticleSystem\": member 'main.simulationSpace': \"Sideways\" is "
        "not a name of Platform.ParticleSystemSimulationSpace; Local is kept"},
       [&](GameObject& o) {
         EXPECT_EQ(ps(o).Main.simulationSpace, platform::ParticleSystemSimulationSpace::Local);
         // The member after the bad enum name is still read, so one unknown name does not end the
         // reading of its group.
         EXPECT_EQ(ps(o).Main.maxParticles, 7);
       }},
  };
  // The capture starts after the template is written and before it is instantiated, so the errors
  // found belong to this case.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.fields.dump());
    const std::string name = "Ranged" + std::to_string(i);
    WriteOne(name, c.tag, c.fields);
    platform::ScopedLogCapture log(true);
    GameObject& thing = Templates::Instantiate(name, Level());
    // Some expected texts are just part of a message, such as "main.maxParticles ..." without the
    // component and object in front.
    for (const std::string& line : c.logged) EXPECT_TRUE(log.Contains(platform::LogLevel::Error, line)) << line;
    // Runs before any frame, so it sees the values as loaded and not as changed by the simulation.
    c.check(thing);
    // Shows that the replaced values can be simulated, such as a body with refused mass or a
    // system at its highest rate.
    Frames(2);  // and the system runs on
    // Keeps the objects of one case from taking part in the frames of the next.
    platform::Destroy(thing);
  }

  // A plain number where the lifetime wants an object with constantMin and constantMax.
  WriteOne("Plain", kParticles, {{"main", {{"startLifetime", 2}}}});
  WriteOne("ObjectColour", kParticles,
           {{"main", {{"startColor", {{"colorMin", {{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}}}}}}}});
  // Three numbers instead of four: the message says an array was found, so the length counts as
  // part of the form.
  WriteOne("ShortColour", kParticles, {{"main", {{"startColor", {{"colorMax", {1, 0, 0}}}}}}});
  WriteOne("ObjectVector", kParticles, {{"shape", {{"scale", {{"x", 1}, {"y", 2}, {"z", 3}}}}}});
  // Pairs each template with the text that must name the member by its full path and, where the
  // message goes on, what was expected and found.
  const std::vector<std::pair<std::string, std::string>> mistyped = {
      {"Plain", "member 'main.startLifetime': expected an object"},
      {"ObjectColour", "member 'main.startColor.colorMin': expected [r, g, b, a], found an object"},
      {"ShortColour", "member 'main.startColor.colorMax': expected [r, g, b, a], found an array"},
      {"ObjectVector", "member 'shape.scale': expected [x, y, z], found an object"},
  };
  for (const auto& [name, message] : mistyped) {
    SCOPED_TRACE(name);
    // Written out instead of using EXPECT_THROW, because the text of the error is checked too. An
    // exception of another type is not caught here and fails the test.
    try {
      Templates::Instantiate(name, Level());
      // Reached just when nothing was thrown.
      ADD_FAILURE() << "a mistyped value was accepted";
    } catch (const platform::SceneError& e) {
      // The message leads from the file to the object and then to the member, so that someone
      // editing the template can find the place.
      EXPECT_THAT(e.what(), HasSubstr("Resources/" + name + ".prefab.json: object 'Thing'"));
      EXPECT_THAT(e.what(), HasSubstr(message));
    }
  }
}

}  // namespace
}  // namespace scene_test
