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

#include <fmt/format.h>

#include "platform/Assets.h"
#include "platform/AudioSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace platform {
namespace {

// Beyond these a particle system from a file would spin or fill memory in one frame: the
// emission loop runs once per cycle of the frame's (sped-up) time, and the emitted count of a
// step is a float turned into an int.
constexpr float kMaxSimulationSpeed = 100.f;
constexpr int kMaxParticles = 100000;
constexpr float kMaxEmissionRate = 100000.f;

// A number out of its range in a file: logged, and brought into the range (NaN becomes
// `fallback`).
float InRange(std::string_view owner, const Component& component, std::string_view field, float value, float lo,
              float hi, float fallback) {
  if (value >= lo && value <= hi) return value;
  const float used = std::isnan(value) ? fallback : std::clamp(value, lo, hi);
  Log::Error("{} on '{}': {} {} is out of range ({} to {}); {} is used", owner, component.GetGameObject().Name(), field,
             value, lo, hi, used);
  return used;
}

int InRange(std::string_view owner, const Component& component, std::string_view field, int value, int lo, int hi) {
  if (value >= lo && value <= hi) return value;
  const int used = std::clamp(value, lo, hi);
  Log::Error("{} on '{}': {} {} is out of range ({} to {}); {} is used", owner, component.GetGameObject().Name(), field,
             value, lo, hi, used);
  return used;
}

// ---- AudioSource -------------------------------------------------------------------------

struct ClipFile {
  std::string assetPath;
  std::weak_ptr<AudioClip> clip;
};

// Clips loaded for sources, by file: sources that name the same file share its clip (clips
// never change), and a source's clip is written back as the asset path it was loaded from.
std::map<std::string, ClipFile>& ClipFiles() {
  static std::map<std::string, ClipFile> files;
  return files;
}

std::string ClipPath(const AudioSource& source) {
  const std::shared_ptr<AudioClip>& clip = source.Clip();
  if (!clip) return {};
  for (const auto& [file, entry] : ClipFiles())
    if (entry.clip.lock() == clip) return entry.assetPath;
  return {};
}

std::shared_ptr<AudioClip> LoadClip(const AudioSource& source, const std::string& assetPath) {
  std::filesystem::path file;
  try {
    file = Assets::Resolve(assetPath).lexically_normal();
  } catch (const AssetError& e) {
    Log::Error("AudioSource on '{}': the clip '{}' is refused: {}", source.GetGameObject().Name(), assetPath, e.what());
    return nullptr;
  }
  auto& files = ClipFiles();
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

void SetClipPath(AudioSource& source, const std::string& assetPath) {
  source.SetClip(assetPath.empty() ? nullptr : LoadClip(source, assetPath));
}

std::string GroupName(const AudioSource& source) {
  const auto& group = source.OutputAudioMixerGroup();
  return group ? group->Name() : std::string();
}

void SetGroupName(AudioSource& source, const std::string& name) {
  if (name.empty()) return source.SetOutputAudioMixerGroup(nullptr);
  const std::shared_ptr<AudioMixer>& mixer = AudioSystem::Current().Mixer();
  std::shared_ptr<AudioMixerGroup> group = mixer->FindGroup(name);
  if (!group)
    Log::Error("AudioSource on '{}': the mixer '{}' has no group '{}'", source.GetGameObject().Name(), mixer->Name(),
               name);
  source.SetOutputAudioMixerGroup(std::move(group));
}

// ---- ParticleSystem ----------------------------------------------------------------------

constexpr std::string_view kParticleSystem = "ParticleSystem";
constexpr const char* kParticleSystemName = "Platform.ParticleSystem";

ParticleSystem::MainModule Checked(const ParticleSystem& ps, ParticleSystem::MainModule main) {
  main.simulationSpeed =
      InRange(kParticleSystem, ps, "main.simulationSpeed", main.simulationSpeed, 0.f, kMaxSimulationSpeed, 1.f);
  main.maxParticles = InRange(kParticleSystem, ps, "main.maxParticles", main.maxParticles, 0, kMaxParticles);
  return main;
}

ParticleSystem::EmissionModule Checked(const ParticleSystem& ps, ParticleSystem::EmissionModule emission) {
  MinMaxCurve& rate = emission.rateOverTime;
  rate.constantMin =
      InRange(kParticleSystem, ps, "emission.rateOverTime.constantMin", rate.constantMin, 0.f, kMaxEmissionRate, 0.f);
  rate.constantMax =
      InRange(kParticleSystem, ps, "emission.rateOverTime.constantMax", rate.constantMax, 0.f, kMaxEmissionRate, 0.f);
  // A burst before the cycle's start (or at an infinite time) would fire without end.
  for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
    float& time = emission.bursts[i].time;
    time = InRange(kParticleSystem, ps, fmt::format("emission.bursts[{}].time", i), time, 0.f,
                   std::numeric_limits<float>::max(), 0.f);
  }
  return emission;
}

std::int64_t Seed(const ParticleSystem& ps) { return ps.RandomSeed; }

void SetSeed(ParticleSystem& ps, std::int64_t seed) {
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
  try {
    set(value);
  } catch (const std::exception& e) {
    Log::Error("Rigidbody on '{}': {} {} is refused ({}); the old value is kept", rb.GetGameObject().Name(), field,
               value, e.what());
  }
}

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

void RegisterBuiltInComponents() {
  ComponentRegistry::Register<AudioSource>();
  ComponentRegistry::Register<ParticleSystem>();
  ComponentRegistry::Register<ParticleSystemRenderer>();
  ComponentRegistry::Register<Camera>();
  ComponentRegistry::Register<Rigidbody>();
  ComponentRegistry::Register<CharacterJoint>();
  ComponentRegistry::Register<HingeJoint>();
  ComponentRegistry::Register<CharacterController>();
  ComponentRegistry::Register<Animator>();
}

void Describe(ClassBuilder<Color>& c) {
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
  c.Property(
      "emission", [](const ParticleSystem& ps) { return ps.Emission; },
      [](ParticleSystem& ps, ParticleSystem::EmissionModule emission) {
        ps.Emission = Checked(ps, std::move(emission));
      });
  c.Field("shape", &ParticleSystem::Shape);
  c.Property("randomSeed", &Seed, &SetSeed);
}

void Describe(ClassBuilder<ParticleSystemRenderer>& c) { c.Name("Platform.ParticleSystemRenderer", "Platform"); }

void Describe(ClassBuilder<Camera>& c) {
  c.Name("Platform.Camera", "Platform");
  c.Property("fieldOfView", &Camera::FieldOfView, [](Camera& camera, float degrees) {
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
  c.Property("mass", &Rigidbody::Mass,
             [](Rigidbody& rb, float mass) { Guarded(rb, "mass", mass, [&](float v) { rb.SetMass(v); }); });
  c.Property("drag", &Rigidbody::Drag,
             [](Rigidbody& rb, float drag) { Guarded(rb, "drag", drag, [&](float v) { rb.SetDrag(v); }); });
  c.Property("angularDrag", &Rigidbody::AngularDrag, [](Rigidbody& rb, float drag) {
    Guarded(rb, "angularDrag", drag, [&](float v) { rb.SetAngularDrag(v); });
  });
  c.Property("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity);
  c.Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic);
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
