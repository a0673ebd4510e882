// SPDX-License-Identifier: MIT
// A percentage bar: the filler grows over the width of the original rectangle by a fraction,
// and a label shows the fraction as a percentage with at most one decimal ("45.6%", "50%").
// The label is clamped to 0..100%; the filler is not (1.2 makes it 1.2 times as wide).
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/TypeOf.h"

class MaskableProgress : public platform::Component {
 public:
  // ---- Set in the template ------------------------------------------------------------------
  platform::Ref<platform::RectTransform> Original;
  platform::Ref<platform::RectTransform> Filler;
  platform::Ref<platform::Text> ScoreLabel;

  /// The size of Original as last read (when enabled, or when the width read was nearly 0).
  float width = 0.f;
  float height = 0.f;

  /// `percentage` is a fraction (0..1).
  void DrawProgress(float percentage);
  void DrawLabel(const std::string& label);

  /// The label of a fraction: "{0:0.#}%" of its percentage clamped to 0..100, halves away from
  /// zero (0.456 -> "45.6%", 0.5 -> "50%", 1.2 -> "100%").
  static std::string FormatPercentage(float percentage);

  static void Describe(platform::ClassBuilder<MaskableProgress>& c);

 protected:
  void OnEnable() override;

 private:
  void ReadSize();
};
