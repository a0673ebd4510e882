// SPDX-License-Identifier: MIT
#include "platform/RenderSystem.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/NullRenderBackend.h"
#include "platform/ParticleSystem.h"
#include "platform/RenderSettings.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/TrailRenderer.h"
#include "platform/Transform.h"

namespace platform {
namespace {
RenderSystem* g_render = nullptr;

// The six planes of a view-projection matrix in OpenGL clip space; a point p is inside when
// dot(plane.xyz, p) + plane.w >= 0 for all of them.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& m) {
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  }
  bool Intersects(const Bounds& b) const {
    for (const glm::vec4& p : planes_) {
      const glm::vec3 n(p);
      const float reach = glm::dot(b.extents, glm::abs(n));
      if (glm::dot(n, b.center) + p.w + reach < 0.f) return false;
    }
    return true;
  }

 private:
  std::array<glm::vec4, 6> planes_;
};

bool InMask(std::uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0; }

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
}  // namespace

RenderSystem& RenderSystem::Current() {
  Engine& engine = Engine::Current();
  if (g_render) return *g_render;
  // The engine's hooks own the system, so it goes when the engine clears them, after its
  // scenes (and with them every registered component) are gone.
  std::shared_ptr<RenderSystem> system(new RenderSystem());
  engine.AddFrameHook(
      FramePhase::Update, [system] { system->SimulateParticles(); }, kParticleHookOrder);
  engine.AddFrameHook(
      FramePhase::LateUpdate, [system] { system->SampleTrails(); }, kTrailHookOrder);
  engine.AddFrameHook(
      FramePhase::Render, [system] { system->Render(); }, kRenderHookOrder);
  g_render = system.get();
  return *g_render;
}

RenderSystem* RenderSystem::Find() { return Engine::Exists() ? g_render : nullptr; }

RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderBackend>()) {}

RenderSystem::~RenderSystem() {
  if (g_render == this) g_render = nullptr;
}

void RenderSystem::SetBackend(std::unique_ptr<IRenderBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::Add(Camera& c) { AddOnce(cameras_, &c); }
void RenderSystem::Remove(Camera& c) { std::erase(cameras_, &c); }
void RenderSystem::Add(Light& l) { AddOnce(lights_, &l); }
void RenderSystem::Remove(Light& l) { std::erase(lights_, &l); }
void RenderSystem::Add(Renderer& r) { AddOnce(renderers_, &r); }
void RenderSystem::Remove(Renderer& r) { std::erase(renderers_, &r); }
void RenderSystem::Add(ParticleSystem& p) { AddOnce(particles_, &p); }
void RenderSystem::Remove(ParticleSystem& p) { std::erase(particles_, &p); }

void RenderSystem::Add(RenderSettings& s) {
  std::erase(settings_, &s);
  settings_.push_back(&s);
}
void RenderSystem::Remove(RenderSettings& s) { std::erase(settings_, &s); }

// Both walks go over copies: a system or trail may be enabled or disabled while they run.
void RenderSystem::SimulateParticles() {
  frameParticles_.assign(particles_.begin(), particles_.end());
  for (ParticleSystem* ps : frameParticles_)
    if (ps->IsActiveAndEnabled()) ps->Advance(Time::DeltaTime(ps->Main.clock));
}

void RenderSystem::SampleTrails() {
  const double now = Time::GameTime();
  frameRenderers_.assign(renderers_.begin(), renderers_.end());
  for (Renderer* r : frameRenderers_)
    if (auto* trail = dynamic_cast<TrailRenderer*>(r); trail && trail->IsActiveAndEnabled()) trail->Sample(now);
}

void RenderSystem::Render() {
  FrameInfo frame;
  frame.frame = Time::FrameCount();
  frame.time = Time::GameTime();
  frame.unscaledTime = Time::UnscaledTime();
  frame.screenWidth = Screen::Width();
  frame.screenHeight = Screen::Height();
  frame.globals = &globals_;
  frame.globalKeywords = &globalKeywords_;
  if (const RenderSettings* settings = ActiveSettings()) {
    frame.ambientColor = settings->ambientColor;
    frame.fog = settings->fog;
    frame.fogColor = settings->fogColor;
    frame.fogStart = settings->fogStart;
    frame.fogEnd = settings->fogEnd;
  }

  // Cameras by depth, equal depths in the order they were enabled (an insertion sort: stable
  // without the buffer std::stable_sort would allocate).
  frameCameras_.clear();
  for (Camera* c : cameras_)
    if (c->IsActiveAndEnabled()) frameCameras_.push_back(c);
  for (std::size_t i = 1; i < frameCameras_.size(); ++i)
    for (std::size_t j = i; j > 0 && frameCameras_[j]->Depth() < frameCameras_[j - 1]->Depth(); --j)
      std::swap(frameCameras_[j], frameCameras_[j - 1]);
  list_.lights.clear();
  for (Light* l : lights_)
    if (l->IsActiveAndEnabled()) list_.lights.push_back(l);
  frameRenderers_.clear();
  if (!frameCameras_.empty())  // with no camera nothing is seen: spare the walk
    for (Renderer* r : renderers_)
      if (r->IsActiveAndEnabled()) frameRenderers_.push_back(r);

  seen_.clear();
  backend_->BeginFrame(frame);
  for (Camera* camera : frameCameras_) {
    CameraDrawList& list = list_;
    list.items.clear();
    list.camera = camera;
    list.view = camera->WorldToCameraMatrix();
    list.projection = camera->ProjectionMatrix();
    list.pixelRect = camera->PixelRect();
    list.target = camera->TargetTexture().get();
    const Frustum frustum(list.projection * list.view);
    const std::uint32_t mask = camera->CullingMask();
    for (Renderer* r : frameRenderers_) {
      const int layer = r->GetGameObject().Layer();
      if (!InMask(mask, layer)) continue;
      Bounds bounds;
      if (!r->ComputeWorldBounds(bounds) || !frustum.Intersects(bounds)) continue;
      const std::size_t first = list.items.size();
      r->CollectDrawItems(list.items);
      if (list.items.size() == first) continue;
      const float depth = (list.view * glm::vec4(bounds.center, 1.f)).z;
      for (std::size_t i = first; i < list.items.size(); ++i) {
        list.items[i].layer = layer;
        list.items[i].viewDepth = depth;
      }
      seen_.push_back(r);
    }
    // By queue; near to far up to the alpha-test queues, far to near after; equal keys keep
    // the renderers' order (the index breaks ties, so std::sort is stable here).
    order_.resize(list.items.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::uint32_t>(i);
    const std::vector<DrawItem>& items = list.items;
    std::sort(order_.begin(), order_.end(), [&items](std::uint32_t ia, std::uint32_t ib) {
      const DrawItem& a = items[ia];
      const DrawItem& b = items[ib];
      if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
      if (a.viewDepth != b.viewDepth)
        return a.renderQueue <= Material::kAlphaTestQueueEnd ? a.viewDepth < b.viewDepth : a.viewDepth > b.viewDepth;
      return ia < ib;
    });
    sorted_.clear();
    for (std::uint32_t i : order_) sorted_.push_back(items[i]);
    std::swap(list.items, sorted_);
    backend_->RenderCamera(list);
  }
  backend_->EndFrame();
  std::sort(seen_.begin(), seen_.end(), std::less<const Renderer*>());

  // Visibility notices go out after drawing, on handles: a handler may disable or destroy
  // renderers (and so change the registry) while they run.
  changes_.clear();
  for (Renderer* r : renderers_) {
    const bool visible = std::binary_search(seen_.begin(), seen_.end(), r, std::less<const Renderer*>());
    if (visible != r->IsVisible()) {
      r->SetVisible(visible);
      changes_.emplace_back(r, visible);
    }
  }
  for (auto& [ref, visible] : changes_) {
    Renderer* r = ref.Get();
    if (!r || !r->IsActiveAndEnabled() || r->IsVisible() != visible) continue;
    try {
      (visible ? r->BecameVisible : r->BecameInvisible).Invoke();
    } catch (const std::exception& e) {
      Log::Error("Exception in a renderer's visibility handler on '{}': {}", r->GetGameObject().Name(), e.what());
    }
  }
}

}  // namespace platform
