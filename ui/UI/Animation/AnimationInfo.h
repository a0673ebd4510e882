// SPDX-License-Identifier: MIT
// One tween's settings as a window template gives them: its length and the curve used as its
// ease (time and value both 0..1; the straight line by default).
#pragma once

#include <vector>

#include "gameplay/Game/Settings/PlayerSettings.h"
#include "platform/AnimationCurve.h"
#include "platform/Ease.h"
#include "platform/TypeOf.h"

namespace UI::Animation {

struct AnimationInfo {
  float duration = 0.2f;
  platform::AnimationCurve curve = platform::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

  /// The curve as a tween's ease.
  platform::EaseFunction Ease() const {
    return [curve = curve](float t) { return curve.Evaluate(t); };
  }

  static void Describe(platform::ClassBuilder<AnimationInfo>& c) {
    using Game::Settings::CurveKey;
    c.Name("UI.Animation.AnimationInfo", "Game");
    c.Field("duration", &AnimationInfo::duration);
    c.Property(
        "curve",
        [](const AnimationInfo& info) {
          std::vector<CurveKey> keys;
          for (const auto& k : info.curve.Keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
          return keys;
        },
        [](AnimationInfo& info, std::vector<CurveKey> keys) {
          std::vector<platform::Keyframe> frames;
          for (const auto& k : keys) frames.push_back({k.time, k.value, k.inTangent, k.outTangent});
          info.curve = platform::AnimationCurve(std::move(frames));
        });
  }
};

}  // namespace UI::Animation
