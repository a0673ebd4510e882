// SPDX-License-Identifier: MIT
// Makes the meshes of an object appear and disappear through a dissolve instead of popping in
// and out: each renderer draws an edge material (slot 0) and a main material (slot 1), both
// reading the cutoff "_CutoffValue" (0 shows the surface whole, 1 hides it). The edge cutoff runs
// dissolveShift behind the main one, so a band of the edge material shows along the border.
//
// The object dissolves in whenever the component is enabled (it starts hidden), and out when
// AnimateDisappearance is called. A new animation replaces the running one; disabling the
// component stops it where it is. The animations run on game time with the tween library's
// default ease.
#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Object.h"
#include "platform/Renderer.h"
#include "platform/Tween.h"
#include "platform/TypeOf.h"

namespace Game::Visual {

class MeshDissolverVisual : public platform::Component {
 public:
  /// The templates of the edge and the main material. The first SetDissolveProgress gives every
  /// renderer copies of its own (so objects dissolve independently), which the renderer owns.
  /// Files write them as a renderer's inline materials ({"shader", "color", "floats",
  /// "renderQueue"}).
  std::shared_ptr<platform::Material> materialDissolve;
  std::shared_ptr<platform::Material> materialMain;
  std::vector<platform::Ref<platform::Renderer>> renderers;
  /// How far the edge cutoff lags behind the main cutoff.
  float dissolveShift = 0.1f;
  /// Seconds of game time per animation.
  float dissolveDuration = 1.f;

  MeshDissolverVisual();

  /// Main cutoffs to mainValue and edge cutoffs to dissolveValue, each clamped to [0, 1] (NaN
  /// counts as 0). Nothing with an empty renderer list; without both templates it logs once and
  /// leaves the renderers as they are.
  void SetDissolveProgress(float mainValue, float dissolveValue);
  /// Dissolves in: t from 1 to 0, main t and edge t - dissolveShift, ending at (0, 0).
  void AnimateAppearance();
  /// Dissolves out: t from 0 to 1 + dissolveShift, ending at (1, 1).
  void AnimateDisappearance();

  /// Set-up tool: renderers := the skinned mesh renderers of the object and its children
  /// (inactive ones too, in hierarchy order), then the plain mesh renderers.
  void FetchRenderers();
  /// Set-up tool: every renderer with exactly one shared material gets the shared materials
  /// [materialDissolve, that material]; the others are left alone.
  void UpdateRendererMaterials();

  static void Describe(platform::ClassBuilder<MeshDissolverVisual>& c);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Animate(float from, float to, float endMain, float endEdge);
  /// Installs the per-renderer copies on the first call; false when they cannot be made.
  bool EnsureMaterials();

  int idCutoffValue_;
  platform::Tween tweenDissolve_;
  bool hasSetMaterials_ = false;
  bool materialsReady_ = false;
};

}  // namespace Game::Visual
