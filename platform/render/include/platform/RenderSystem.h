// SPDX-License-Identifier: MIT
// The current engine's rendering: the enabled cameras, renderers, lights and particle systems,
// the global shader values, and the backend that draws.
//
// Each frame, in the engine's phases:
//   Update (after the components' Update): particle systems move on (ParticleSystem);
//   LateUpdate (after the other late work): trails record their positions;
//   Render: for each enabled camera on an active object, in order of camera depth (then of
//     enabling), the enabled renderers on active objects whose layer is in the camera's
//     culling mask and whose world bounds meet its view are handed to the backend; afterwards
//     renderers whose visibility changed raise BecameVisible / BecameInvisible.
//
// There is one per engine, made on first use with the null backend and gone with the engine.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/IRenderBackend.h"
#include "platform/MaterialPropertyBlock.h"
#include "platform/Object.h"

namespace platform {

class Camera;
class Light;
class ParticleSystem;
class Renderer;
class RenderSettings;

class RenderSystem {
 public:
  static constexpr int kParticleHookOrder = 500;
  static constexpr int kTrailHookOrder = 1000;
  static constexpr int kRenderHookOrder = 0;

  /// The current engine's system, made on first use (needs an engine).
  static RenderSystem& Current();
  /// The current engine's system if it was made, else null.
  static RenderSystem* Find();

  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// Replaces the backend; null puts the null backend back.
  void SetBackend(std::unique_ptr<IRenderBackend> backend);
  IRenderBackend& Backend() const { return *backend_; }

  /// Enabled cameras / lights, in the order they were enabled.
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  const std::vector<Light*>& Lights() const { return lights_; }
  std::size_t RendererCount() const { return renderers_.size(); }
  /// The last enabled RenderSettings still enabled, or null.
  const RenderSettings* ActiveSettings() const { return settings_.empty() ? nullptr : settings_.back(); }

  /// What Shader::SetGlobal* and Shader::EnableKeyword write.
  MaterialPropertyBlock& GlobalProperties() { return globals_; }
  std::set<std::string, std::less<>>& GlobalKeywords() { return globalKeywords_; }

 private:
  friend class Camera;
  friend class Light;
  friend class ParticleSystem;
  friend class Renderer;
  friend class RenderSettings;
  RenderSystem();

  void Add(Camera& c);
  void Remove(Camera& c);
  void Add(Light& l);
  void Remove(Light& l);
  void Add(Renderer& r);
  void Remove(Renderer& r);
  void Add(ParticleSystem& p);
  void Remove(ParticleSystem& p);
  void Add(RenderSettings& s);
  void Remove(RenderSettings& s);

  void SimulateParticles();
  void SampleTrails();
  void Render();

  std::unique_ptr<IRenderBackend> backend_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<Renderer*> renderers_;
  std::vector<ParticleSystem*> particles_;
  std::vector<RenderSettings*> settings_;
  MaterialPropertyBlock globals_;
  std::set<std::string, std::less<>> globalKeywords_;

  // Per-frame working lists, kept so that a frame allocates nothing once they have grown.
  std::vector<Camera*> frameCameras_;
  std::vector<Renderer*> frameRenderers_;
  std::vector<ParticleSystem*> frameParticles_;
  CameraDrawList list_;
  std::vector<DrawItem> sorted_;
  std::vector<std::uint32_t> order_;
  std::vector<const Renderer*> seen_;
  std::vector<std::pair<Ref<Renderer>, bool>> changes_;
};

}  // namespace platform
