// SPDX-License-Identifier: MIT
#include "gameplay/Game/Visual/MeshDissolverVisual.h"

#include <cmath>

#include "platform/BuiltInComponents.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Shader.h"
#include "platform/SkinnedMeshRenderer.h"

namespace Game::Visual {
namespace {

// Animates one shader float on two materials per renderer from a single tween. Enabling the
// component or calling for the disappearance starts the tween, and its steps go through
// SetDissolveProgress, which installs the material copies on first use. That installation is tried
// once and its result remembered, so templates or renderers changed later get no new copies. The
// set-up helpers and the property descriptions prepare the renderer list and the templates
// beforehand.
constexpr const char* kCutoffProperty = "_CutoffValue";

float Clamp01(float v) {
  if (!(v > 0.f)) return 0.f;  // NaN too
  return v < 1.f ? v : 1.f;
}

}  // namespace

MeshDissolverVisual::MeshDissolverVisual() : idCutoffValue_(platform::Shader::PropertyToID(kCutoffProperty)) {}

// One flag records that an attempt was made, the other that it succeeded. After a missing
// template, later calls therefore return false without logging again.
bool MeshDissolverVisual::EnsureMaterials() {
  if (hasSetMaterials_) return materialsReady_;
  hasSetMaterials_ = true;
  if (!materialDissolve || !materialMain) {
    platform::Log::Error("MeshDissolverVisual on '{}' has no {} material: its renderers do not dissolve",
                         GetGameObject().Name(), materialDissolve ? "main" : "dissolve");
    return false;
  }
  // The slot order is a contract with SetDissolveProgress, which writes the edge cutoff to slot 0
  // and the main cutoff to slot 1.
  for (const auto& ref : renderers)
    if (platform::Renderer* renderer = ref.Get())
      renderer->SetMaterials(
          {platform::Material::Instantiate(*materialDissolve), platform::Material::Instantiate(*materialMain)});
  materialsReady_ = true;
  return true;
}

void MeshDissolverVisual::SetDissolveProgress(float mainValue, float dissolveValue) {
  // The empty list is tested first, so a call made before there are renderers does not use up the
  // single installation attempt.
  if (renderers.empty() || !EnsureMaterials()) return;
  const float main = Clamp01(mainValue);
  const float edge = Clamp01(dissolveValue);
  for (const auto& ref : renderers) {
    platform::Renderer* renderer = ref.Get();
    if (!renderer) continue;
    // The renderer's own copies, as installed above (no further copy is made).
    const auto& materials = renderer->SharedMaterials();
    if (materials.size() > 0 && materials[0]) materials[0]->SetFloat(idCutoffValue_, edge);
    if (materials.size() > 1 && materials[1]) materials[1]->SetFloat(idCutoffValue_, main);
  }
}

// Killing the running tween first keeps two animations from writing the cutoffs in turn. The
// values reached so far are not carried over: the new tween begins at its own `from`.
void MeshDissolverVisual::Animate(float from, float to, float endMain, float endEdge) {
  tweenDissolve_.Kill();
  tweenDissolve_ = {};
  if (renderers.empty()) return;
  // The shift is read at each step, whereas the range and duration are fixed here. With a shift of
  // 0.1, t = 0.5 gives main 0.5 and edge 0.4. The completion call sets the exact end state, which
  // matters for a negative shift: at -0.1 a dissolve-in would otherwise finish with the edge at
  // 0.1.
  tweenDissolve_ = platform::Tween::Value<float>(from, to, dissolveDuration,
                                                 [this](float t) { SetDissolveProgress(t, t - dissolveShift); })
                       .SetTarget(*this)
                       .SetUpdate(platform::Clock::Game)
                       .OnComplete([this, endMain, endEdge] { SetDissolveProgress(endMain, endEdge); });
}

void MeshDissolverVisual::AnimateAppearance() { Animate(1.f, 0.f, 0.f, 0.f); }

// Running past 1 lets the lagging edge finish as well: with a shift of 0.1, t ends at 1.1, where
// the edge is 1 and the main value is clamped to 1.
void MeshDissolverVisual::AnimateDisappearance() { Animate(0.f, 1.f + dissolveShift, 1.f, 1.f); }

void MeshDissolverVisual::OnEnable() { AnimateAppearance(); }

// Hides the surfaces without touching the tween, so an appearance already started by OnEnable
// overwrites these values at its next step.
void MeshDissolverVisual::Start() { SetDissolveProgress(1.f, 1.f); }

// The tween's callbacks capture this component, so it must not keep running. Enabling again
// restarts the appearance from t = 1, not from the cutoffs left here.
void MeshDissolverVisual::OnDisable() {
  tweenDissolve_.Kill();
  tweenDissolve_ = {};
}

void MeshDissolverVisual::FetchRenderers() {
  renderers.clear();
  for (auto* r : GetGameObject().GetComponentsInChildren<platform::SkinnedMeshRenderer>(true))
    renderers.emplace_back(r);
  for (auto* r : GetGameObject().GetComponentsInChildren<platform::MeshRenderer>(true)) renderers.emplace_back(r);
}

void MeshDissolverVisual::UpdateRendererMaterials() {
  if (!materialDissolve) {
    platform::Log::Error("MeshDissolverVisual on '{}' has no dissolve material to give its renderers",
                         GetGameObject().Name());
    return;
  }
  for (const auto& ref : renderers) {
    platform::Renderer* renderer = ref.Get();
    // Requiring exactly one material makes the tool repeatable: a renderer it has handled holds
    // two and is skipped the next time.
    if (!renderer || renderer->SharedMaterials().size() != 1) continue;
    // This installs the template itself, not a copy, so renderers set up here share it until
    // EnsureMaterials replaces their materials.
    renderer->SetSharedMaterials({materialDissolve, renderer->SharedMaterials()[0]});
  }
}

namespace {

// The two material templates as files write a renderer's materials (shader, colour, floats,
// queue); an absent template is written as the default material.
platform::InlineMaterial Described(const std::shared_ptr<platform::Material>& material) {
  platform::InlineMaterial out;
  if (!material) return out;
  out.shader = material->ShaderName();
  out.color = material->GetColor();
  out.renderQueue = material->RenderQueue();
  return out;
}

std::shared_ptr<platform::Material> Made(const MeshDissolverVisual& v, const platform::InlineMaterial& m) {
  auto material = std::make_shared<platform::Material>(m.shader.empty() ? "Standard" : m.shader);
  // A missing shader name is replaced instead of refused, so the template still exists and
  // EnsureMaterials does not fail because of it.
  if (m.shader.empty())
    platform::Log::Error("MeshDissolverVisual on '{}': a material without a shader; \"Standard\" is used",
                         v.GetGameObject().Name());
  material->SetColor(m.color);
  for (const auto& [name, value] : m.floats) material->SetFloat(name, value);
  material->SetRenderQueue(m.renderQueue);
  return material;
}

}  // namespace

void MeshDissolverVisual::Describe(platform::ClassBuilder<MeshDissolverVisual>& c) {
  c.Name("Game.Visual.MeshDissolverVisual", "Game");
  c.Field("renderers", &MeshDissolverVisual::renderers);
  // Setting a material property builds a new template; copies already installed on renderers keep
  // their old values.
  c.Property(
      "materialDissolve", [](const MeshDissolverVisual& v) { return Described(v.materialDissolve); },
      [](MeshDissolverVisual& v, const platform::InlineMaterial& m) { v.materialDissolve = Made(v, m); });
  c.Property(
      "materialMain", [](const MeshDissolverVisual& v) { return Described(v.materialMain); },
      [](MeshDissolverVisual& v, const platform::InlineMaterial& m) { v.materialMain = Made(v, m); });
  // A value that would stall or run the animation for ever is refused with a log line.
  c.Property(
      "dissolveShift", [](const MeshDissolverVisual& v) { return v.dissolveShift; },
      [](MeshDissolverVisual& v, float shift) {
        if (std::isfinite(shift))
          v.dissolveShift = shift;
        else
          platform::Log::Error("MeshDissolverVisual on '{}': dissolveShift {} is not a number; {} is kept",
                               v.GetGameObject().Name(), shift, v.dissolveShift);
      });
  c.Property(
      "dissolveDuration", [](const MeshDissolverVisual& v) { return v.dissolveDuration; },
      [](MeshDissolverVisual& v, float seconds) {
        // The finiteness test is needed beside the comparison, because positive infinity also
        // passes `>= 0`.
        if (std::isfinite(seconds) && seconds >= 0.f)
          v.dissolveDuration = seconds;
        else
          platform::Log::Error("MeshDissolverVisual on '{}': dissolveDuration {} is not a duration; {} is kept",
                               v.GetGameObject().Name(), seconds, v.dissolveDuration);
      });
}

}  // namespace Game::Visual
