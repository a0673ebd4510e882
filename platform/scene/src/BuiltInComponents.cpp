// SPDX-License-Identifier: MIT
#include "platform/BuiltInComponents.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "platform/Assets.h"
#include "platform/AudioSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshPrimitives.h"
#include "platform/Shader.h"

namespace platform {
namespace {

// Beyond these a particle system from a file would spin or fill memory in one frame: the
// emission loop runs once per cycle of the frame's (sped-up) time, and the emitted count of a
// step is a float turned into an int.
constexpr float kMaxSimulationSpeed = 100.f;
// Upper end for main.maxParticles in Checked below: a file that asks for 250000 gets 100000 and an
// error in the log.
constexpr int kMaxParticles = 100000;
constexpr float kMaxEmissionRate = 100000.f;

// A number out of its range in a file: logged, and brought into the range (NaN becomes
// `fallback`).
float InRange(std::string_view owner, const Component& component, std::string_view field, float value, float lo,
              float hi, float fallback) {
  // Both ends are allowed values. NaN fails both comparisons, so it falls through to the logged
  // path like any other bad number.
  if (value >= lo && value <= hi) return value;
  // NaN needs its own test because std::clamp compares with < and would hand it straight back.
  // Infinities need no such care: for a range of 0 to 1, 1.5 and +infinity both become 1, and
  // -infinity becomes 0.
  const float used = std::isnan(value) ? fallback : std::clamp(value, lo, hi);
  Log::Error("{} on '{}': {} {} is out of range ({} to {}); {} is used", owner, component.GetGameObject().Name(), field,
             value, lo, hi, used);
  return used;
}

// The overload for whole numbers takes no fallback, since an int has no NaN and can always be
// clamped: with a range of 0 to 100000, -5 becomes 0.
int InRange(std::string_view owner, const Component& component, std::string_view field, int value, int lo, int hi) {
  if (value >= lo && value <= hi) return value;
  const int used = std::clamp(value, lo, hi);
  Log::Error("{} on '{}': {} {} is out of range ({} to {}); {} is used", owner, component.GetGameObject().Name(), field,
             value, lo, hi, used);
  return used;
}

// ---- AudioSource -------------------------------------------------------------------------

struct ClipFile {
  // The path as the first source to load the file spelled it. A later source that spells the same
  // file differently gets this spelling back from ClipPath for as long as the clip lives.
  std::string assetPath;
  // Weak, so the table does not keep a clip in memory. The entry goes stale once nobody uses the
  // clip, and LoadClip sweeps it out.
  std::weak_ptr<AudioClip> clip;
};

// Clips loaded for sources, by file: sources that name the same file share its clip (clips
// never change), and a source's clip is written back as the asset path it was loaded from.
std::map<std::string, ClipFile>& ClipFiles() {
  // The key is the resolved, normalised file name, not the asset path in the entry. LoadClip fills
  // the table and ClipPath searches it backwards; there is no lock, so both belong on one thread.
  static std::map<std::string, ClipFile> files;
  return files;
}

// Finds the path by the identity of the clip, not its content. No clip, or a clip that did not
// come through LoadClip, gives an empty string, which SetClipPath reads as "no clip".
std::string ClipPath(const AudioSource& source) {
  const std::shared_ptr<AudioClip>& clip = source.Clip();
  if (!clip) return {};
  for (const auto& [file, entry] : ClipFiles())
    if (entry.clip.lock() == clip) return entry.assetPath;
  return {};
}

// Returns null, after logging, for a path that Assets refuses and for a file that does not load.
// Failures are not remembered, so the next source that names the file tries again.
std::shared_ptr<AudioClip> LoadClip(const AudioSource& source, const std::string& assetPath) {
  std::filesystem::path file;
  try {
    // Normalising makes "Audio/x/../a.wav" and "Audio/a.wav" one key, and so one shared clip. It
    // works on the text of the path only.
    file = Assets::Resolve(assetPath).lexically_normal();
  } catch (const AssetError& e) {
    Log::Error("AudioSource on '{}': the clip '{}' is refused: {}", source.GetGameObject().Name(), assetPath, e.what());
    return nullptr;
  }
  auto& files = ClipFiles();
  // The sweep has to come before the lookup: a stale entry found below would lock to null, and a
  // file loaded earlier and since released would come back as no clip instead of being read again.
  std::erase_if(files, [](const auto& entry) { return entry.second.clip.expired(); });
  if (auto it = files.find(file.string()); it != files.end()) return it->second.clip.lock();
  std::shared_ptr<AudioClip> clip = AudioClip::LoadWav(file);
  if (!clip) {
    Log::Error("AudioSource on '{}': the clip '{}' cannot be loaded", source.GetGameObject().Name(), assetPath);
    return nullptr;
  }
  files[file.string()] = ClipFile{assetPath, clip};
  return clip;
}

// An empty path clears the clip, and so does one that fails, because LoadClip's null is passed on.
// The source does not go on with its previous clip, unlike a number out of range, where a usable
// value is always set.
void SetClipPath(AudioSource& source, const std::string& assetPath) {
  source.SetClip(assetPath.empty() ? nullptr : LoadClip(source, assetPath));
}

std::string GroupName(const AudioSource& source) {
  const auto& group = source.OutputAudioMixerGroup();
  return group ? group->Name() : std::string();
}

// The name is looked up in the mixer of the current AudioSystem at the moment of the call. What
// the source stores is the group found, and GroupName reads the name back from that group.
void SetGroupName(AudioSource& source, const std::string& name) {
  if (name.empty()) return source.SetOutputAudioMixerGroup(nullptr);
  const std::shared_ptr<AudioMixer>& mixer = AudioSystem::Current().Mixer();
  std::shared_ptr<AudioMixerGroup> group = mixer->FindGroup(name);
  if (!group)
    Log::Error("AudioSource on '{}': the mixer '{}' has no group '{}'", source.GetGameObject().Name(), mixer->Name(),
               name);
  // For an unknown name the group is null here, so the error is logged and the source loses its
  // earlier group as well.
  source.SetOutputAudioMixerGroup(std::move(group));
}

// ---- ParticleSystem ----------------------------------------------------------------------

constexpr std::string_view kParticleSystem = "ParticleSystem";
// The registered tag, also used as the owner's part of the nested tags of the modules and bursts
// below. The shorter name above is for log messages only.
constexpr const char* kParticleSystemName = "Platform.ParticleSystem";

// Takes the module by value, corrects the copy and returns it, so the system receives one finished
// module and never a half-checked one. Fields not named here pass through unchanged.
ParticleSystem::MainModule Checked(const ParticleSystem& ps, ParticleSystem::MainModule main) {
  main.simulationSpeed =
      InRange(kParticleSystem, ps, "main.simulationSpeed", main.simulationSpeed, 0.f, kMaxSimulationSpeed, 1.f);
  // 0 is in range, so a file may ask for a system that holds no particles.
  main.maxParticles = InRange(kParticleSystem, ps, "main.maxParticles", main.maxParticles, 0, kMaxParticles);
  return main;
}

// Handles both ends of the rate and then each burst. A rate below 0 or NaN becomes 0 and one of
// 250000 becomes 100000, each with its own log line that names the field.
ParticleSystem::EmissionModule Checked(const ParticleSystem& ps, ParticleSystem::EmissionModule emission) {
  MinMaxCurve& rate = emission.rateOverTime;
  rate.constantMin =
      InRange(kParticleSystem, ps, "emission.rateOverTime.constantMin", rate.constantMin, 0.f, kMaxEmissionRate, 0.f);
  rate.constantMax =
      InRange(kParticleSystem, ps, "emission.rateOverTime.constantMax", rate.constantMax, 0.f, kMaxEmissionRate, 0.f);
  // A burst before the cycle's start (or at an infinite time) would fire without end.
  for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
    // A reference into the copied module, so the corrected time lands in what is returned.
    float& time = emission.bursts[i].time;
    // The upper end is the largest finite float, which turns +infinity into a finite time, while
    // -2 and NaN become 0. The formatted name carries the index, as in "emission.bursts[1].time";
    // it is a temporary that lives until the call returns, which is as long as the view of it is
    // needed.
    time = InRange(kParticleSystem, ps, fmt::format("emission.bursts[{}].time", i), time, 0.f,
                   std::numeric_limits<float>::max(), 0.f);
  }
  return emission;
}

// The seed travels as a signed 64-bit number although the system stores 32 unsigned bits. That
// leaves room for a wrong value from a file to arrive intact and be refused in SetSeed, where a
// 32-bit field would see -1 as 4294967295.
std::int64_t Seed(const ParticleSystem& ps) { return ps.RandomSeed; }

void SetSeed(ParticleSystem& ps, std::int64_t seed) {
  // The unsigned limit widens to 64 bits for the comparison, so nothing wraps: 4294967295 is
  // accepted, 4294967296 and -1 are refused. A refused seed is not clamped, the old one stays.
  if (seed < 0 || seed > std::numeric_limits<std::uint32_t>::max()) {
    Log::Error("ParticleSystem on '{}': randomSeed {} is out of range (0 to {}); {} is kept", ps.GetGameObject().Name(),
               seed, std::numeric_limits<std::uint32_t>::max(), ps.RandomSeed);
    return;
  }
  ps.RandomSeed = static_cast<std::uint32_t>(seed);
}

// ---- Physics -------------------------------------------------------------------------------

// A rigidbody setting the body refuses: logged, and the old value kept.
template <class F>
void Guarded(Rigidbody& rb, std::string_view field, float value, F&& set) {
  // The setter itself decides what is valid and says no by throwing. The promise in the message,
  // that the old value is kept, therefore rests on the setter throwing before it stores anything.
  // Catching here lets the remaining fields of the component still be set.
  try {
    set(value);
  } catch (const std::exception& e) {
    Log::Error("Rigidbody on '{}': {} {} is refused ({}); the old value is kept", rb.GetGameObject().Name(), field,
               value, e.what());
  }
}

// The three properties that both joint classes share. J cannot be deduced from the builder and is
// named by the caller, as in DescribeJoint<HingeJoint>(c); B follows from the argument. A renamed
// property here changes the file format of both joints.
template <class J, class B>
void DescribeJoint(B& c) {
  c.Property(
      "connectedBody", [](const J& j) { return j.ConnectedBody(); },
      [](J& j, Ref<Rigidbody> body) { j.SetConnectedBody(body); });
  c.Property(
      "anchor", [](const J& j) { return j.Anchor(); }, [](J& j, glm::vec3 v) { j.SetAnchor(v); });
  c.Property(
      "axis", [](const J& j) { return j.Axis(); }, [](J& j, glm::vec3 v) { j.SetAxis(v); });
}

}  // namespace

// ---- Shapes, meshes and lights -----------------------------------------------------------

namespace {

constexpr int kMaxRenderQueue = 5000;

// The Text overloads let Refusable print whichever value type it is given. A setter with another
// value type needs an overload here before Refusable compiles for it.
std::string Text(float v) { return fmt::format("{}", v); }
std::string Text(int v) { return fmt::format("{}", v); }
std::string Text(const glm::vec3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A value a component's setter refuses (it throws): logged, and the old value kept.
template <class V, class F>
void Refusable(const Component& component, std::string_view type, std::string_view field, const V& value, F&& set) {
  // The same pattern as Guarded, for any component and any type that Text can print. Here too the
  // old value survives only if the setter throws before it changes anything.
  try {
    set(value);
  } catch (const std::exception& e) {
    Log::Error("{} on '{}': {} {} is refused ({}); the old value is kept", type, component.GetGameObject().Name(),
               field, Text(value), e.what());
  }
}

// Describes what the three collider shapes have in common, on the builder of the concrete class.
// The setter below captures `type` as a view, so the text must outlive the description; the
// callers pass string literals.
template <class C>
void CenterAndTrigger(ClassBuilder<C>& c, std::string_view type) {
  c.Property(
      "center", [](const C& collider) { return collider.Center(); },
      [type](C& collider, glm::vec3 center) {
        // Tested before the setter is called, so a centre with a NaN or infinite part never
        // reaches the collider. The return ends the lambda, which leaves the error line to the bad
        // case.
        if (Finite(center)) return collider.SetCenter(center);
        Log::Error("{} on '{}': center {} is not finite; the old value is kept", type, collider.GetGameObject().Name(),
                   Text(center));
      });
  c.Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger);
}

// Everything but the single flags, widest first, as a file names them.
constexpr std::pair<const char*, RigidbodyConstraints> kConstraintNames[] = {
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
};

// Breaks the flag set into the fewest wide names by taking them from the table in order. With all
// three position axes and rotation Y frozen, FreezeAll does not fit, FreezePosition does and is
// removed, and FreezeRotationY is left: the file gets two names instead of four. The result
// depends on the table being ordered from wide to narrow.
std::vector<RigidbodyConstraints> ConstraintList(const Rigidbody& rb) {
  std::vector<RigidbodyConstraints> out;
  auto left = static_cast<std::uint32_t>(rb.Constraints());
  for (const auto& [name, flags] : kConstraintNames) {
    const auto bits = static_cast<std::uint32_t>(flags);
    // Every bit of the name must still be left. A mere overlap is not enough, or one frozen axis
    // would be written as FreezeAll.
    if ((left & bits) != bits) continue;
    out.push_back(flags);
    // Taking the bits away keeps the narrower names from being listed again after a wide one has
    // covered them.
    left &= ~bits;
  }
  return out;
}

// The flags are joined with "or", so the order of the list and repeated names make no difference,
// and an empty list lifts all constraints. It undoes ConstraintList: the names written there join
// to the same set.
void SetConstraintList(Rigidbody& rb, const std::vector<RigidbodyConstraints>& list) {
  RigidbodyConstraints all = RigidbodyConstraints::None;
  for (RigidbodyConstraints c : list) all = all | c;
  rb.SetConstraints(all);
}

// Shared by MeshName, SetMeshName and SetPrimitive. A new primitive needs a row here, a case in
// MakeMesh, and its name in the two error messages, which spell the list out by hand.
constexpr std::pair<const char*, PrimitiveType> kPrimitiveNames[] = {
    {"Cube", PrimitiveType::Cube},         {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule},
    {"Cylinder", PrimitiveType::Cylinder}, {"Plane", PrimitiveType::Plane},   {"Quad", PrimitiveType::Quad},
};

// Compares pointers with the shared primitive meshes, so a mesh with equal vertices that is a
// separate object is not recognised and gives an empty name.
std::string MeshName(const MeshFilter& filter) {
  const auto& mesh = filter.SharedMesh();
  if (!mesh) return {};
  for (const auto& [name, type] : kPrimitiveNames)
    if (mesh == MeshPrimitives::Shared(type)) return name;
  return {};  // made by code: a file cannot name it
}

// An empty name clears the mesh. So does an unknown one, after the error: the filter does not keep
// showing what it had before.
void SetMeshName(MeshFilter& filter, const std::string& name) {
  if (name.empty()) return filter.SetSharedMesh(nullptr);
  for (const auto& [primitive, type] : kPrimitiveNames)
    if (name == primitive) return filter.SetSharedMesh(MeshPrimitives::Shared(type));
  Log::Error("MeshFilter on '{}': there is no primitive mesh '{}' (Cube, Sphere, Capsule, Cylinder, Plane, Quad)",
             filter.GetGameObject().Name(), name);
  filter.SetSharedMesh(nullptr);
}

// Primitives made to measure, by the text of their measures; equal ones share one mesh.
struct MadeMesh {
  // The measures after Checked has corrected them. Primitive returns these, so a file written back
  // holds the values in use and not the refused ones.
  PrimitiveMesh measures;
  // Weak for the same reason as the clips: the filters own the mesh, and the table only finds it
  // again.
  std::weak_ptr<const Mesh> mesh;
};
std::map<std::string, MadeMesh>& MadeMeshes() {
  static std::map<std::string, MadeMesh> made;
  return made;
}

// Type, size, radius, height and centre in a fixed order, so a cube of size 2, 1, 3 starts with
// "Cube|2,1,3|". fmt prints a float in the shortest form that reads back as the same value, so two
// different measures do not fall together in the text.
std::string Key(const PrimitiveMesh& p) {
  return fmt::format("{}|{},{},{}|{}|{}|{},{},{}", p.type, p.size.x, p.size.y, p.size.z, p.radius, p.height, p.center.x,
                     p.center.y, p.center.z);
}

// Returns corrected measures in a normal form. It has to run before Key: both the sharing of
// meshes and the measures written back rely on equal meshes having equal text.
PrimitiveMesh Checked(const MeshFilter& filter, PrimitiveMesh p) {
  const std::string owner = fmt::format("MeshFilter on '{}': primitive", filter.GetGameObject().Name());
  const PrimitiveMesh defaults;
  // The size is judged as a whole: one negative or non-finite part replaces all three with the
  // default. Zero is allowed.
  const bool sizeOk = Finite(p.size) && p.size.x >= 0.f && p.size.y >= 0.f && p.size.z >= 0.f;
  if (!sizeOk) {
    Log::Error("{} size {} must be finite and not negative; {} is used", owner, Text(p.size), Text(defaults.size));
    p.size = defaults.size;
  }
  // Each tuple holds a pointer to the measure in the copy and the default to fall back on, so one
  // loop body checks and repairs both radius and height.
  for (auto [field, value, fallback] :
       {std::tuple{"radius", &p.radius, defaults.radius}, std::tuple{"height", &p.height, defaults.height}}) {
    if (std::isfinite(*value) && *value >= 0.f) continue;
    Log::Error("{} {} {} must be finite and not negative; {} is used", owner, field, *value, fallback);
    *value = fallback;
  }
  if (!Finite(p.center)) {
    Log::Error("{} center {} is not finite; the origin is used", owner, Text(p.center));
    p.center = glm::vec3(0.f);
  }
  // Measures the type does not use are left at their defaults, so that they do not tell equal
  // meshes apart.
  const bool round = p.type == "Sphere" || p.type == "Capsule" || p.type == "Cylinder";
  // From here on the unused measures are reset. Two cubes of the same size, one with radius 1 and
  // one with radius 7, both end up with the default radius and so with the same key and one mesh.
  if (round) p.size = defaults.size;
  if (!round) p.radius = defaults.radius;
  if (p.type != "Capsule" && p.type != "Cylinder") p.height = defaults.height;
  return p;
}

// Builds the mesh for measures that have been through Checked. The switch has a case for each type
// in kPrimitiveNames; a type without one would leave the pointer null and fail at the centre step
// below.
std::shared_ptr<Mesh> MakeMesh(PrimitiveType type, const PrimitiveMesh& p) {
  std::shared_ptr<Mesh> mesh;
  switch (type) {
    case PrimitiveType::Cube:
      mesh = MeshPrimitives::Cube(p.size);
      break;
    case PrimitiveType::Sphere:
      mesh = MeshPrimitives::Sphere(p.radius);
      break;
    case PrimitiveType::Capsule:
      mesh = MeshPrimitives::Capsule(p.radius, p.height);
      break;
    case PrimitiveType::Cylinder:
      mesh = MeshPrimitives::Cylinder(p.radius, p.height);
      break;
    case PrimitiveType::Plane:
      // A plane lies in x and z and a quad in x and y, so each takes two of the three sizes.
      mesh = MeshPrimitives::Plane({p.size.x, p.size.z});
      break;
    case PrimitiveType::Quad:
      mesh = MeshPrimitives::Quad({p.size.x, p.size.y});
      break;
  }
  // The shift is baked into the vertices, and the bounds are recalculated because they would
  // otherwise still describe the mesh around the origin. This happens before SetPrimitive hands
  // the mesh to a filter or records it, so no user sees it move.
  if (p.center != glm::vec3(0.f)) {
    std::vector<glm::vec3> vertices = mesh->Vertices();
    for (auto& v : vertices) v += p.center;
    mesh->SetVertices(std::move(vertices));
    mesh->RecalculateBounds();
  }
  return mesh;
}

// The way back from a mesh to its measures, by identity. A mesh that is not in the table, such as
// one set by SetMeshName, gives a default PrimitiveMesh.
PrimitiveMesh Primitive(const MeshFilter& filter) {
  const auto& mesh = filter.SharedMesh();
  if (mesh)
    for (const auto& [key, made] : MadeMeshes())
      if (made.mesh.lock() == mesh) return made.measures;
  return {};
}

void SetPrimitive(MeshFilter& filter, const PrimitiveMesh& given) {
  // An empty type leaves the filter alone instead of clearing it. Both "mesh" and "primitive" set
  // the same mesh, so a primitive without a type must not wipe out the one chosen by name.
  if (given.type.empty()) return;
  const auto type = std::find_if(std::begin(kPrimitiveNames), std::end(kPrimitiveNames),
                                 [&](const auto& entry) { return given.type == entry.first; });
  if (type == std::end(kPrimitiveNames)) {
    Log::Error("MeshFilter on '{}': there is no primitive mesh '{}' (Cube, Sphere, Capsule, Cylinder, Plane, Quad)",
               filter.GetGameObject().Name(), given.type);
    return filter.SetSharedMesh(nullptr);
  }
  // Checked comes before the key, so a sphere with a NaN radius shares its mesh with one that asks
  // for the default radius.
  const PrimitiveMesh p = Checked(filter, given);
  auto& made = MadeMeshes();
  // Entries whose mesh nobody uses any more are dropped at each call, so the table does not grow
  // with every shape ever made.
  std::erase_if(made, [](const auto& entry) { return entry.second.mesh.expired(); });
  const std::string key = Key(p);
  std::shared_ptr<const Mesh> mesh;
  if (auto it = made.find(key); it != made.end()) mesh = it->second.mesh.lock();
  // Reached with null when the key is new. The local pointer then keeps the fresh mesh alive until
  // the filter takes it, since the table holds only a weak one.
  if (!mesh) {
    mesh = MakeMesh(type->second, p);
    made[key] = MadeMesh{p, mesh};
  }
  filter.SetSharedMesh(std::move(mesh));
}

// Reduces a material to what a file can hold: shader, colour, render queue and float properties. A
// material without "_Color" is reported as white.
InlineMaterial Described(const Material& material) {
  InlineMaterial out;
  out.shader = material.ShaderName();
  out.color = material.HasProperty("_Color") ? material.GetColor() : Color::White();
  out.renderQueue = material.RenderQueue();
  // Properties of other types are passed over. The ids are turned back into names, which is what
  // files and Key work with.
  for (const auto& entry : material.Properties().Entries())
    if (const float* v = std::get_if<float>(&entry.value)) out.floats.Set(Shader::PropertyName(entry.id), *v);
  return out;
}

// The text that tells inline materials apart; equal texts make equal materials.
std::string Key(const InlineMaterial& m) {
  std::string key =
      fmt::format("{}|{},{},{},{}|{}", m.shader, m.color.r, m.color.g, m.color.b, m.color.a, m.renderQueue);
  // The floats are added in the order they are iterated, so the same values in another order make
  // another key and a separate material.
  for (const auto& [name, value] : m.floats) key += fmt::format("|{}={}", name, value);
  return key;
}

// What a file's inline material may not hold, logged and replaced.
InlineMaterial Checked(const Renderer& renderer, std::size_t index, InlineMaterial m) {
  const std::string owner = fmt::format("MeshRenderer on '{}': materials[{}]", renderer.GetGameObject().Name(), index);
  if (m.shader.empty()) {
    Log::Error("{}: the shader name is empty; Standard is used", owner);
    m.shader = "Standard";
  }
  // Pointers to the four channels allow a single test. One NaN or infinite channel replaces the
  // whole colour with white; finite values, even above 1, are kept.
  float* channels[] = {&m.color.r, &m.color.g, &m.color.b, &m.color.a};
  if (std::any_of(std::begin(channels), std::end(channels), [](float* v) { return !std::isfinite(*v); })) {
    Log::Error("{}: color [{}, {}, {}, {}] is not finite; white is used", owner, m.color.r, m.color.g, m.color.b,
               m.color.a);
    m.color = Color::White();
  }
  // An int can always be clamped: 6000 becomes 5000 and -1 becomes 0.
  if (m.renderQueue < 0 || m.renderQueue > kMaxRenderQueue) {
    const int used = std::clamp(m.renderQueue, 0, kMaxRenderQueue);
    Log::Error("{}: renderQueue {} is out of range (0 to {}); {} is used", owner, m.renderQueue, kMaxRenderQueue, used);
    m.renderQueue = used;
  }
  // Built anew instead of edited, so nameless entries can be left out without removing from the
  // dictionary while it is being walked. A bad number keeps its name with value 0.
  OrderedDictionary<std::string, float> floats;
  for (const auto& [name, value] : m.floats) {
    if (name.empty()) {
      Log::Error("{}: a float without a name is dropped", owner);
    } else if (!std::isfinite(value)) {
      Log::Error("{}: float {} {} is not finite; 0 is used", owner, name, value);
      floats.Set(name, 0.f);
    } else {
      floats.Set(name, value);
    }
  }
  m.floats = std::move(floats);
  return m;
}

// Materials made from inline descriptions, by Key: renderers given equal ones share one. A
// material changed since (through SharedMaterial) no longer fits its key and is not handed out.
std::shared_ptr<Material> SharedInlineMaterial(const InlineMaterial& m) {
  // Weak pointers again: the renderers own the materials, and an entry dies with the last of them.
  static std::map<std::string, std::weak_ptr<Material>> made;
  std::erase_if(made, [](const auto& entry) { return entry.second.expired(); });
  const std::string key = Key(m);
  // Finding the key is not enough. The material is described again and must still give the same
  // key: if code has since moved its render queue from 2000 to 3000, the texts differ and a new
  // material is made below, so the next renderer gets what its file says.
  if (auto it = made.find(key); it != made.end())
    if (auto material = it->second.lock(); material && Key(Described(*material)) == key) return material;
  auto material = std::make_shared<Material>(m.shader);
  material->SetColor(m.color);
  material->SetRenderQueue(m.renderQueue);
  for (const auto& [name, value] : m.floats) material->SetFloat(name, value);
  // Replaces an entry whose material was changed. The changed one lives on with the renderers that
  // hold it, but is no longer found here. Sharing works as long as Described gives back exactly
  // what was set above, so a new field of InlineMaterial belongs in Described, Key, Checked and
  // here together.
  made[key] = material;
  return material;
}

// An empty slot becomes a default InlineMaterial instead of being skipped, so that the position in
// the list stays the slot number.
std::vector<InlineMaterial> Materials(const MeshRenderer& renderer) {
  std::vector<InlineMaterial> out;
  for (const auto& material : renderer.SharedMaterials())
    out.push_back(material ? Described(*material) : InlineMaterial{});
  return out;
}

// The given list replaces the whole set, and an empty list leaves the renderer with no materials.
// Each entry is checked first, because SharedInlineMaterial uses the values as they are and keys
// on them; the index goes into the log messages.
void SetMaterials(MeshRenderer& renderer, const std::vector<InlineMaterial>& list) {
  std::vector<std::shared_ptr<Material>> materials;
  for (std::size_t i = 0; i < list.size(); ++i)
    materials.push_back(SharedInlineMaterial(Checked(renderer, i, list[i])));
  renderer.SetSharedMaterials(std::move(materials));
}

// The materials of the renderers that draw without a mesh (trails, particles).
template <class R>
std::vector<InlineMaterial> TrailMaterials(const R& renderer) {
  std::vector<InlineMaterial> out;
  for (const auto& material : renderer.SharedMaterials())
    out.push_back(material ? Described(*material) : InlineMaterial{});
  return out;
}

// R must be a Renderer, which Checked asks for, with SharedMaterials and SetSharedMaterials. The
// materials come from the same table as those of mesh renderers, so a trail and a mesh with equal
// descriptions share one.
template <class R>
void SetTrailMaterials(R& renderer, const std::vector<InlineMaterial>& list) {
  std::vector<std::shared_ptr<Material>> materials;
  for (std::size_t i = 0; i < list.size(); ++i)
    materials.push_back(SharedInlineMaterial(Checked(renderer, i, list[i])));
  renderer.SetSharedMaterials(std::move(materials));
}

// Called from RegisterBuiltInComponents. It sits in the unnamed namespace, so a type added here is
// reached only through that call.
void RegisterShapesAndLooks() {
  ComponentRegistry::Register<BoxCollider>();
  ComponentRegistry::Register<SphereCollider>();
  ComponentRegistry::Register<CapsuleCollider>();
  ComponentRegistry::Register<MeshFilter>();
  ComponentRegistry::Register<MeshRenderer>();
  ComponentRegistry::Register<Light>();
  ComponentRegistry::Register<RenderSettings>();
  ComponentRegistry::Register<TrailRenderer>();
  ComponentRegistry::Register<TextMesh>();
}

}  // namespace

// The strings are the spellings used in files. Renaming an enumerator in code is harmless, but
// changing a string here makes existing files unreadable for that value.
void Describe(EnumBuilder<CollisionDetectionMode>& e) {
  e.Name("Platform.CollisionDetectionMode", "Platform");
  e.Value("Discrete", CollisionDetectionMode::Discrete);
  e.Value("Continuous", CollisionDetectionMode::Continuous);
  e.Value("ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic);
  e.Value("ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative);
}

// None is added by hand and kept out of the table on purpose: it has no bits, so the test in
// ConstraintList would hold for it every time and put "None" in every list.
void Describe(EnumBuilder<RigidbodyConstraints>& e) {
  e.Name("Platform.RigidbodyConstraints", "Platform");
  e.Value("None", RigidbodyConstraints::None);
  for (const auto& [name, flags] : kConstraintNames) e.Value(name, flags);
}

void Describe(ClassBuilder<BoxCollider>& c) {
  c.Name("Platform.BoxCollider", "Platform");
  CenterAndTrigger(c, "BoxCollider");
  // The lambda puts Refusable around the setter, so a size that BoxCollider rejects by throwing
  // costs one log line and not the load of the file.
  c.Property("size", &BoxCollider::Size, [](BoxCollider& box, glm::vec3 size) {
    Refusable(box, "BoxCollider", "size", size, [&](const glm::vec3& v) { box.SetSize(v); });
  });
}

void Describe(ClassBuilder<SphereCollider>& c) {
  c.Name("Platform.SphereCollider", "Platform");
  CenterAndTrigger(c, "SphereCollider");
  c.Property("radius", &SphereCollider::Radius, [](SphereCollider& sphere, float radius) {
    Refusable(sphere, "SphereCollider", "radius", radius, [&](float v) { sphere.SetRadius(v); });
  });
}

void Describe(ClassBuilder<CapsuleCollider>& c) {
  c.Name("Platform.CapsuleCollider", "Platform");
  CenterAndTrigger(c, "CapsuleCollider");
  c.Property("radius", &CapsuleCollider::Radius, [](CapsuleCollider& capsule, float radius) {
    Refusable(capsule, "CapsuleCollider", "radius", radius, [&](float v) { capsule.SetRadius(v); });
  });
  c.Property("height", &CapsuleCollider::Height, [](CapsuleCollider& capsule, float height) {
    Refusable(capsule, "CapsuleCollider", "height", height, [&](float v) { capsule.SetHeight(v); });
  });
  // The axis is an int, so this goes through the int overload of Text when it is refused.
  c.Property("direction", &CapsuleCollider::Direction, [](CapsuleCollider& capsule, int axis) {
    Refusable(capsule, "CapsuleCollider", "direction", axis, [&](int v) { capsule.SetDirection(v); });
  });
}

// Plain fields without checks of their own: the struct is filled first and judged as a whole in
// SetPrimitive, where the type decides which measures count.
void Describe(ClassBuilder<PrimitiveMesh>& c) {
  c.Name("Platform.PrimitiveMesh", "Platform");
  c.Field("type", &PrimitiveMesh::type);
  c.Field("size", &PrimitiveMesh::size);
  c.Field("radius", &PrimitiveMesh::radius);
  c.Field("height", &PrimitiveMesh::height);
  c.Field("center", &PrimitiveMesh::center);
}

void Describe(ClassBuilder<MeshFilter>& c) {
  c.Name("Platform.MeshFilter", "Platform");
  // "mesh" names a shared primitive and "primitive" gives one made to measure. Both write the
  // filter's one shared mesh, so if a file gives both with a type, the one set last stays.
  c.Property("mesh", &MeshName, &SetMeshName);
  c.Property("primitive", &Primitive, &SetPrimitive);
}

// As with PrimitiveMesh, values are taken as they come and corrected later, in SetMaterials or
// SetTrailMaterials, where the owner and the index are known for the message.
void Describe(ClassBuilder<InlineMaterial>& c) {
  c.Name("Platform.InlineMaterial", "Platform");
  c.Field("shader", &InlineMaterial::shader);
  c.Field("color", &InlineMaterial::color);
  c.Field("floats", &InlineMaterial::floats);
  c.Field("renderQueue", &InlineMaterial::renderQueue);
}

void Describe(ClassBuilder<MeshRenderer>& c) {
  c.Name("Platform.MeshRenderer", "Platform");
  c.Property("materials", &Materials, &SetMaterials);
}

void Describe(EnumBuilder<LightType>& e) {
  e.Name("Platform.LightType", "Platform");
  e.Value("Spot", LightType::Spot);
  e.Value("Directional", LightType::Directional);
  e.Value("Point", LightType::Point);
}

void Describe(EnumBuilder<LightShadows>& e) {
  e.Name("Platform.LightShadows", "Platform");
  e.Value("None", LightShadows::None);
  e.Value("Hard", LightShadows::Hard);
  e.Value("Soft", LightShadows::Soft);
}

void Describe(ClassBuilder<Light>& c) {
  // The largest finite float as upper end means "no limit, but finite": +infinity is brought down
  // to it and does not reach the light.
  constexpr float kMax = std::numeric_limits<float>::max();
  c.Name("Platform.Light", "Platform");
  c.Property("type", &Light::Type, &Light::SetType);
  c.Property("color", &Light::GetColor, &Light::SetColor);
  c.Property("intensity", &Light::Intensity, [](Light& light, float v) {
    // The current value is the fallback, so NaN leaves the intensity as it was, while -1 becomes
    // 0. Range and spot angle work the same way.
    light.SetIntensity(InRange("Light", light, "intensity", v, 0.f, kMax, light.Intensity()));
  });
  c.Property("range", &Light::Range, [](Light& light, float v) {
    light.SetRange(InRange("Light", light, "range", v, 0.f, kMax, light.Range()));
  });
  c.Property("spotAngle", &Light::SpotAngle, [](Light& light, float v) {
    // 0 becomes 1 degree and 200 becomes 179.
    light.SetSpotAngle(InRange("Light", light, "spotAngle", v, 1.f, 179.f, light.SpotAngle()));
  });
  c.Property("shadows", &Light::Shadows, &Light::SetShadows);
}

void Describe(ClassBuilder<RenderSettings>& c) {
  c.Name("Platform.RenderSettings", "Platform");
  c.Field("ambientColor", &RenderSettings::ambientColor);
  c.Field("fog", &RenderSettings::fog);
  c.Field("fogColor", &RenderSettings::fogColor);
  c.Field("fogStart", &RenderSettings::fogStart);
  c.Field("fogEnd", &RenderSettings::fogEnd);
}

void Describe(ClassBuilder<TrailRenderer>& c) {
  c.Name("Platform.TrailRenderer", "Platform");
  c.Property("time", &TrailRenderer::Time, &TrailRenderer::SetTime);
  c.Property("startWidth", &TrailRenderer::StartWidth, &TrailRenderer::SetStartWidth);
  c.Property("endWidth", &TrailRenderer::EndWidth, &TrailRenderer::SetEndWidth);
  c.Property("startColor", &TrailRenderer::StartColor, &TrailRenderer::SetStartColor);
  c.Property("endColor", &TrailRenderer::EndColor, &TrailRenderer::SetEndColor);
  c.Property("minVertexDistance", &TrailRenderer::MinVertexDistance, &TrailRenderer::SetMinVertexDistance);
  c.Property("emitting", &TrailRenderer::Emitting, &TrailRenderer::SetEmitting);
  // The templates are named with their renderer type because a function pointer is needed here and
  // there is no argument to deduce it from.
  c.Property("materials", &TrailMaterials<TrailRenderer>, &SetTrailMaterials<TrailRenderer>);
}

void Describe(EnumBuilder<TextAlignment>& e) {
  e.Name("Platform.TextAlignment", "Platform");
  e.Value("UpperLeft", TextAlignment::UpperLeft);
  e.Value("UpperCenter", TextAlignment::UpperCenter);
  e.Value("UpperRight", TextAlignment::UpperRight);
  e.Value("MiddleLeft", TextAlignment::MiddleLeft);
  e.Value("MiddleCenter", TextAlignment::MiddleCenter);
  e.Value("MiddleRight", TextAlignment::MiddleRight);
  e.Value("LowerLeft", TextAlignment::LowerLeft);
  e.Value("LowerCenter", TextAlignment::LowerCenter);
  e.Value("LowerRight", TextAlignment::LowerRight);
}

void Describe(ClassBuilder<TextMesh>& c) {
  c.Name("Platform.TextMesh", "Platform");
  c.Field("text", &TextMesh::text);
  // fontSize is a public member, but goes through a property so that the number is brought into 1
  // to kMaxFontSize on its way in: 0 becomes 1.
  c.Property(
      "fontSize", [](const TextMesh& t) { return t.fontSize; },
      [](TextMesh& t, int size) { t.fontSize = InRange("TextMesh", t, "fontSize", size, 1, TextMesh::kMaxFontSize); });
  c.Property(
      "characterSize", [](const TextMesh& t) { return t.characterSize; },
      [](TextMesh& t, float size) {
        // Accepts sizes above 0 and up to 1000000. Anything else is refused and the old size kept,
        // not clamped: there is no smallest size above 0 to clamp to.
        if (std::isfinite(size) && size > 0.f && size <= 1e6f) {
          t.characterSize = size;
          return;
        }
        Log::Error("TextMesh on '{}': characterSize {} is not a size above 0; {} is kept", t.GetGameObject().Name(),
                   size, t.characterSize);
      });
  c.Field("color", &TextMesh::color);
  c.Field("alignment", &TextMesh::alignment);
  c.Field("richText", &TextMesh::richText);
}

// ---- end of shapes, meshes and lights ------------------------------------------------------

void RegisterBuiltInComponents() {
  // Must run before the first scene or template file is read, since a tag that is not registered
  // cannot be created. Calling it again is harmless for these types, because Register does nothing
  // the second time.
  RegisterShapesAndLooks();
  ComponentRegistry::Register<AudioSource>();
  ComponentRegistry::Register<ParticleSystem>();
  ComponentRegistry::Register<ParticleSystemRenderer>();
  ComponentRegistry::Register<Camera>();
  ComponentRegistry::Register<Rigidbody>();
  ComponentRegistry::Register<CharacterJoint>();
  ComponentRegistry::Register<HingeJoint>();
  ComponentRegistry::Register<CharacterController>();
  ComponentRegistry::Register<Animator>();
  RegisterCanvasComponents();
}

void Describe(ClassBuilder<Color>& c) {
  // Written as an array, the order of the fields below is the file format: moving one would swap
  // channels in every file.
  c.Name("Platform.Color", "Platform").WrittenAsArray();  // [r, g, b, a]
  c.Field("r", &Color::r);
  c.Field("g", &Color::g);
  c.Field("b", &Color::b);
  c.Field("a", &Color::a);
}

void Describe(ClassBuilder<MinMaxCurve>& c) {
  c.Name("Platform.MinMaxCurve", "Platform");
  c.Field("constantMin", &MinMaxCurve::constantMin);
  c.Field("constantMax", &MinMaxCurve::constantMax);
}

void Describe(ClassBuilder<MinMaxGradient>& c) {
  c.Name("Platform.MinMaxGradient", "Platform");
  c.Field("colorMin", &MinMaxGradient::colorMin);
  c.Field("colorMax", &MinMaxGradient::colorMax);
}

// Clip and group travel as text and are resolved by the setters above, which fall back to none.
// Volume and pitch are clamped, with NaN leaving the current value.
void Describe(ClassBuilder<AudioSource>& c) {
  c.Name("Platform.AudioSource", "Platform");
  c.Property("clip", &ClipPath, &SetClipPath);
  c.Property("outputAudioMixerGroup", &GroupName, &SetGroupName);
  c.Property("loop", &AudioSource::Loop, &AudioSource::SetLoop);
  c.Property("volume", &AudioSource::Volume, [](AudioSource& source, float volume) {
    source.SetVolume(InRange("AudioSource", source, "volume", volume, 0.f, 1.f, source.Volume()));
  });
  c.Property("pitch", &AudioSource::Pitch, [](AudioSource& source, float pitch) {
    source.SetPitch(InRange("AudioSource", source, "pitch", pitch, 0.f, 3.f, source.Pitch()));
  });
  c.Property("playOnAwake", &AudioSource::PlayOnAwake, &AudioSource::SetPlayOnAwake);
}

void Describe(EnumBuilder<Clock>& e) {
  e.Name("Platform.Clock", "Platform");
  e.Value("Game", Clock::Game);
  e.Value("Real", Clock::Real);
}

void Describe(EnumBuilder<ParticleSystemSimulationSpace>& e) {
  e.Name("Platform.ParticleSystemSimulationSpace", "Platform");
  e.Value("Local", ParticleSystemSimulationSpace::Local);
  e.Value("World", ParticleSystemSimulationSpace::World);
}

void Describe(EnumBuilder<ParticleSystemShapeType>& e) {
  e.Name("Platform.ParticleSystemShapeType", "Platform");
  e.Value("Sphere", ParticleSystemShapeType::Sphere);
  e.Value("Hemisphere", ParticleSystemShapeType::Hemisphere);
  e.Value("Cone", ParticleSystemShapeType::Cone);
  e.Value("Box", ParticleSystemShapeType::Box);
}

void Describe(ClassBuilder<ParticleSystem::MainModule>& c) {
  using M = ParticleSystem::MainModule;
  // The tag is built from the owner's tag and the nested name, so a new kParticleSystemName
  // changes the tags of the modules and bursts along with it.
  c.Name(TypeTags::Nested(kParticleSystemName, "MainModule"), "Platform");
  c.Field("duration", &M::duration);
  c.Field("loop", &M::loop);
  c.Field("startDelay", &M::startDelay);
  c.Field("startLifetime", &M::startLifetime);
  c.Field("startSpeed", &M::startSpeed);
  c.Field("startSize", &M::startSize);
  c.Field("startColor", &M::startColor);
  c.Field("gravityModifier", &M::gravityModifier);
  c.Field("simulationSpace", &M::simulationSpace);
  c.Field("simulationSpeed", &M::simulationSpeed);
  c.Field("clock", &M::clock);
  c.Field("playOnAwake", &M::playOnAwake);
  c.Field("maxParticles", &M::maxParticles);
}

void Describe(ClassBuilder<ParticleSystem::Burst>& c) {
  using B = ParticleSystem::Burst;
  c.Name(TypeTags::Nested(kParticleSystemName, "Burst"), "Platform");
  c.Field("time", &B::time);
  c.Field("count", &B::count);
  c.Field("cycleCount", &B::cycleCount);
  c.Field("repeatInterval", &B::repeatInterval);
  c.Field("probability", &B::probability);
}

void Describe(ClassBuilder<ParticleSystem::EmissionModule>& c) {
  using E = ParticleSystem::EmissionModule;
  c.Name(TypeTags::Nested(kParticleSystemName, "EmissionModule"), "Platform");
  c.Field("enabled", &E::enabled);
  c.Field("rateOverTime", &E::rateOverTime);
  c.Field("bursts", &E::bursts);
}

void Describe(ClassBuilder<ParticleSystem::ShapeModule>& c) {
  using S = ParticleSystem::ShapeModule;
  c.Name(TypeTags::Nested(kParticleSystemName, "ShapeModule"), "Platform");
  c.Field("enabled", &S::enabled);
  c.Field("shapeType", &S::shapeType);
  c.Field("radius", &S::radius);
  c.Field("angle", &S::angle);
  c.Field("scale", &S::scale);
}

void Describe(ClassBuilder<ParticleSystem>& c) {
  c.Name(kParticleSystemName, "Platform");
  // Modules go through their owner, which checks what a file gives them.
  c.Property(
      "main", [](const ParticleSystem& ps) { return ps.Main; },
      [](ParticleSystem& ps, ParticleSystem::MainModule main) { ps.Main = Checked(ps, std::move(main)); });
  // The getter returns a copy and the setter replaces the whole module after the check. Describing
  // the member as a plain field would let rates and burst times in unchecked.
  c.Property(
      "emission", [](const ParticleSystem& ps) { return ps.Emission; },
      [](ParticleSystem& ps, ParticleSystem::EmissionModule emission) {
        ps.Emission = Checked(ps, std::move(emission));
      });
  // The shape has no checked limits here, so it is described as a field and written directly.
  c.Field("shape", &ParticleSystem::Shape);
  c.Property("randomSeed", &Seed, &SetSeed);
}

void Describe(ClassBuilder<ParticleSystemRenderer>& c) {
  c.Name("Platform.ParticleSystemRenderer", "Platform");
  c.Property("materials", &TrailMaterials<ParticleSystemRenderer>, &SetTrailMaterials<ParticleSystemRenderer>);
}

void Describe(EnumBuilder<CameraClearFlags>& e) {
  e.Name("Platform.CameraClearFlags", "Platform");
  e.Value("Skybox", CameraClearFlags::Skybox);
  e.Value("SolidColor", CameraClearFlags::SolidColor);
  e.Value("Depth", CameraClearFlags::Depth);
  e.Value("Nothing", CameraClearFlags::Nothing);
}

void Describe(ClassBuilder<Camera>& c) {
  c.Name("Platform.Camera", "Platform");
  c.Property("clearFlags", &Camera::ClearFlags, &Camera::SetClearFlags);
  c.Property("fieldOfView", &Camera::FieldOfView, [](Camera& camera, float degrees) {
    // The lower end lies just above 0, so an angle of 0 or less becomes 0.00001 degrees and one of
    // 180 becomes 179. NaN keeps the current angle.
    camera.SetFieldOfView(InRange("Camera", camera, "fieldOfView", degrees, 0.00001f, 179.f, camera.FieldOfView()));
  });
  c.Property("nearClipPlane", &Camera::NearClipPlane, &Camera::SetNearClipPlane);
  c.Property("farClipPlane", &Camera::FarClipPlane, &Camera::SetFarClipPlane);
  c.Property("orthographic", &Camera::Orthographic, &Camera::SetOrthographic);
  c.Property("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize);
  c.Property("depth", &Camera::Depth, &Camera::SetDepth);
  c.Property("backgroundColor", &Camera::BackgroundColor, &Camera::SetBackgroundColor);
}

void Describe(ClassBuilder<Rigidbody>& c) {
  c.Name("Platform.Rigidbody", "Platform");
  // Mass, drag and angular drag go through Guarded because their setters may throw; a refused
  // number is logged and the body keeps the one it had.
  c.Property("mass", &Rigidbody::Mass,
             [](Rigidbody& rb, float mass) { Guarded(rb, "mass", mass, [&](float v) { rb.SetMass(v); }); });
  c.Property("drag", &Rigidbody::Drag,
             [](Rigidbody& rb, float drag) { Guarded(rb, "drag", drag, [&](float v) { rb.SetDrag(v); }); });
  c.Property("angularDrag", &Rigidbody::AngularDrag, [](Rigidbody& rb, float drag) {
    Guarded(rb, "angularDrag", drag, [&](float v) { rb.SetAngularDrag(v); });
  });
  c.Property("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity);
  c.Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic);
  c.Property("collisionDetectionMode", &Rigidbody::GetCollisionDetectionMode, &Rigidbody::SetCollisionDetectionMode);
  c.Property("kinematicContacts", &Rigidbody::KinematicContacts, &Rigidbody::SetKinematicContacts);
  // Written as a list of names, such as ["FreezePosition", "FreezeRotationY"], through the two
  // functions above, and not as one number.
  c.Property("constraints", &ConstraintList, &SetConstraintList);
}

void Describe(ClassBuilder<CharacterJoint>& c) {
  c.Name("Platform.CharacterJoint", "Platform");
  DescribeJoint<CharacterJoint>(c);
  c.Property(
      "swingAxis", [](const CharacterJoint& j) { return j.SwingAxis(); },
      [](CharacterJoint& j, glm::vec3 v) { j.SetSwingAxis(v); });
  c.Property("lowTwistLimit", &CharacterJoint::LowTwistLimit, &CharacterJoint::SetLowTwistLimit);
  c.Property("highTwistLimit", &CharacterJoint::HighTwistLimit, &CharacterJoint::SetHighTwistLimit);
  c.Property("swing1Limit", &CharacterJoint::Swing1Limit, &CharacterJoint::SetSwing1Limit);
  c.Property("swing2Limit", &CharacterJoint::Swing2Limit, &CharacterJoint::SetSwing2Limit);
}

void Describe(ClassBuilder<JointLimits>& c) {
  c.Name("Platform.JointLimits", "Platform");
  c.Field("min", &JointLimits::min);
  c.Field("max", &JointLimits::max);
}

void Describe(ClassBuilder<HingeJoint>& c) {
  c.Name("Platform.HingeJoint", "Platform");
  DescribeJoint<HingeJoint>(c);
  c.Property("useLimits", &HingeJoint::UseLimits, &HingeJoint::SetUseLimits);
  // Both limits arrive together as one JointLimits, so the joint never sees a new minimum beside
  // an old maximum.
  c.Property("limits", &HingeJoint::Limits, [](HingeJoint& j, JointLimits limits) { j.SetLimits(limits); });
}

void Describe(ClassBuilder<CharacterController>& c) {
  c.Name("Platform.CharacterController", "Platform");
  c.Property(
      "center", [](const CharacterController& cc) { return cc.Center(); },
      [](CharacterController& cc, glm::vec3 v) { cc.SetCenter(v); });
  c.Property("radius", &CharacterController::Radius, &CharacterController::SetRadius);
  c.Property("height", &CharacterController::Height, &CharacterController::SetHeight);
}

}  // namespace platform
