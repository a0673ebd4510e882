// SPDX-License-Identifier: MIT
// One breakable wall of the bonus finale, labelled with the reward multiplier it is worth. When
// the body flying through the finale breaks its breakable (windowEnvironmentController), it
// raises OnWallBroken with its scoreMod, and 1.5 s of game time later its broken parts dissolve
// over dissolveTime.
//
// The wall's colours and the dissolve reach its renderers through one material property block
// ("_Color", "_ColorBack", "_UnlitColor", "_CutoffValue"), so every wall shares its material and
// no material copies are made. The label shows textFormat with visualizeScoreMod as the number in
// its shortest form (2 -> "2", 1.5 -> "1.5"); a format that cannot show the number logs once and
// the label shows the number alone. Main thread.
#pragma once

#include <string>
#include <vector>

#include "gameplay/Game/Environment/WindowEnvironmentController.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/MaterialPropertyBlock.h"
#include "platform/Object.h"
#include "platform/Renderer.h"
#include "platform/TextMesh.h"
#include "platform/TypeOf.h"

namespace Game::Environment {

class BonusWallData : public platform::Component {
 public:
  /// Game-time seconds from the break to the start of the dissolve.
  static constexpr float kDissolveDelaySeconds = 1.5f;
  static constexpr const char* kColorProperty = "_Color";
  static constexpr const char* kColorBackProperty = "_ColorBack";
  static constexpr const char* kUnlitColorProperty = "_UnlitColor";
  static constexpr const char* kCutoffProperty = "_CutoffValue";
  /// "_UnlitColor" is white with no weight: the lit colours show as they are.
  static constexpr platform::Color kUnlitColor{1.f, 1.f, 1.f, 0.f};

  // Authored on the wall.
  /// The breakable that tells of the break.
  platform::Ref<WindowEnvironmentController> windowEnvironmentController;
  /// Shows the multiplier; may be absent.
  platform::Ref<platform::TextMesh> multiplierLabel;
  /// Seconds of the dissolve.
  float dissolveTime = 1.f;
  /// The label's format; "{0}" takes visualizeScoreMod.
  std::string textFormat;
  /// The unbroken wall.
  platform::Ref<platform::Renderer> solidWall;
  /// The pieces of the broken wall.
  std::vector<platform::Ref<platform::Renderer>> wallParts;
  /// Not used.
  platform::Ref<WindowEnvironmentController> breakable;
  /// The multiplier the label shows.
  float visualizeScoreMod = 1.f;
  /// The multiplier the break reports.
  float scoreMod = 1.f;
  platform::Color color = platform::Color::White();
  platform::Color colorBack = platform::Color::White();

  /// Raised once, when the wall breaks, with scoreMod.
  platform::Event<float> OnWallBroken;

  /// Applies the colours to the solid wall and to every part (keeping the other values the solid
  /// wall's block holds).
  void RefreshWall();
  /// The dissolve's progress, 0 (whole) to 1 (gone), taken within [0, 1], with the colours, on
  /// the wall parts only.
  void SetDissolveValue(float value);

  /// The label's text for a format and a number (see the header).
  static std::string FormatLabel(const std::string& format, float value, const std::string& owner);

  bool IsBroken() const { return isBroken_; }
  /// Whether the dissolve has started.
  bool IsDissolving() const { return dissolveStarted_; }
  /// The last dissolve value set (0 until the dissolve starts).
  float DissolveValue() const { return dissolveValue_; }
  /// The wall's property block (empty until the first RefreshWall).
  const platform::MaterialPropertyBlock& PropertyBlock() const { return block_; }
  /// The id of the dissolve tween: "Dissolve:" and the instance id of the wall's object.
  std::string DissolveTweenId() const;

  static void Describe(platform::ClassBuilder<BonusWallData>& c);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct ShaderIds {
    int color;
    int colorBack;
    int unlitColor;
    int cutoff;
  };
  static const ShaderIds& Ids();

  void OnBroken();
  void StartDissolve();
  void SetColors();
  void ApplyToParts();

  platform::MaterialPropertyBlock block_;
  bool hasBlock_ = false;
  bool isBroken_ = false;
  bool dissolveStarted_ = false;
  float dissolveProgress_ = 0.f;
  float dissolveValue_ = 0.f;
  platform::ScopedSubscription brokenSubscription_;
};

}  // namespace Game::Environment
