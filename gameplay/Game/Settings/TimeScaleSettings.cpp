// SPDX-License-Identifier: MIT
#include "gameplay/Game/Settings/TimeScaleSettings.h"

#include "platform/Assets.h"

namespace Game::Settings {

// Loads the slow-motion settings and converts their curves between the platform's form and rows of
// four floats, which the described curve properties use.
std::shared_ptr<TimeScaleSettings> TimeScaleSettings::Load() {
  return platform::Resources::Load<TimeScaleSettings>(ResourcePath);
}

TimeScaleSettings::CurveKeys TimeScaleSettings::ToKeys(const platform::AnimationCurve& curve) {
  CurveKeys keys;
  keys.reserve(curve.Length());
  for (const platform::Keyframe& k : curve.Keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
  return keys;
}

platform::AnimationCurve TimeScaleSettings::FromKeys(const CurveKeys& keys) {
  std::vector<platform::Keyframe> frames;
  frames.reserve(keys.size());
  // Position alone gives a number its meaning: {0.5, 0.2, 0, 1} is time 0.5, value 0.2, in tangent
  // 0 and out tangent 1. ToKeys writes the same order.
  for (const auto& k : keys) frames.push_back(platform::Keyframe{k[0], k[1], k[2], k[3]});
  return platform::AnimationCurve(std::move(frames));
}

}  // namespace Game::Settings
