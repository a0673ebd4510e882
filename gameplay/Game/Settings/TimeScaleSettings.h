// SPDX-License-Identifier: MIT
// The slow-motion settings asset ("Resources/Settings/TimeScaleSettings.json"): the time-scale
// curves of entering slow motion and of returning to normal time, and how long each takes.
// Both curves are read at 1 - (the time-change tween's value): argument 0 is normal time and
// argument 1 the depth of slow motion. In the asset a curve is a list of keys, each
// [time, value, inTangent, outTangent].
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/TypeOf.h"

namespace Game::Settings {

class TimeScaleSettings {
 public:
  static constexpr std::string_view MenuName = "Game/Settings/TimeScaleSettings";
  static constexpr std::string_view ResourcePath = "Settings/TimeScaleSettings";

  /// The game's asset. Throws platform::AssetError when it cannot be read.
  static std::shared_ptr<TimeScaleSettings> Load();

  const platform::AnimationCurve& TimeScaleToSlowMotion() const { return timeScaleToSlowMotion_; }
  void SetTimeScaleToSlowMotion(platform::AnimationCurve curve) { timeScaleToSlowMotion_ = std::move(curve); }
  const platform::AnimationCurve& TimeScaleToNormalTime() const { return timeScaleToNormalTime_; }
  void SetTimeScaleToNormalTime(platform::AnimationCurve curve) { timeScaleToNormalTime_ = std::move(curve); }
  /// Seconds of unscaled time.
  float DurationToSlowMotion() const { return durationToSlowMotion_; }
  void SetDurationToSlowMotion(float seconds) { durationToSlowMotion_ = seconds; }
  /// Seconds of unscaled time.
  float DurationToNormalTime() const { return durationToNormalTime_; }
  void SetDurationToNormalTime(float seconds) { durationToNormalTime_ = seconds; }

  using CurveKeys = std::vector<std::array<float, 4>>;
  static CurveKeys ToKeys(const platform::AnimationCurve& curve);
  static platform::AnimationCurve FromKeys(const CurveKeys& keys);

  static void Describe(platform::ClassBuilder<TimeScaleSettings>& c) {
    c.Name("Game.Settings.TimeScaleSettings", "Game");
    c.Property(
        "timeScaleToSlowMotion", [](const TimeScaleSettings& s) { return ToKeys(s.timeScaleToSlowMotion_); },
        [](TimeScaleSettings& s, CurveKeys keys) { s.timeScaleToSlowMotion_ = FromKeys(keys); });
    c.Property(
        "timeScaleToNormalTime", [](const TimeScaleSettings& s) { return ToKeys(s.timeScaleToNormalTime_); },
        [](TimeScaleSettings& s, CurveKeys keys) { s.timeScaleToNormalTime_ = FromKeys(keys); });
    c.Field("durationToSlowMotion", &TimeScaleSettings::durationToSlowMotion_);
    c.Field("durationToNormalTime", &TimeScaleSettings::durationToNormalTime_);
  }

 private:
  platform::AnimationCurve timeScaleToSlowMotion_;
  platform::AnimationCurve timeScaleToNormalTime_;
  float durationToSlowMotion_ = 0.f;
  float durationToNormalTime_ = 0.f;
};

}  // namespace Game::Settings
