// SPDX-License-Identifier: MIT
#include "gameplay/Game/Settings/PlayerSettings.h"

namespace Game::Settings {
namespace {

// Describes the player's settings to the platform and converts their curves to and from plain
// lists of keys. KeysOf and CurveOf are the two directions of that conversion, used by the getter
// and setter of each curve property. The remaining settings are described as direct fields, so no
// range check runs when they are written. The jump curve's time range is read from its end keys on
// each call.
std::vector<CurveKey> KeysOf(const platform::AnimationCurve& curve) {
  std::vector<CurveKey> keys;
  for (const auto& k : curve.Keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
  return keys;
}

// Must mirror KeysOf: both list time, value, in tangent and out tangent in the same order, and a
// swap in one alone would alter a curve on a round trip.
platform::AnimationCurve CurveOf(const std::vector<CurveKey>& keys) {
  std::vector<platform::Keyframe> frames;
  for (const auto& k : keys) frames.push_back({k.time, k.value, k.inTangent, k.outTangent});
  return platform::AnimationCurve(std::move(frames));
}

}  // namespace

void CurveKey::Describe(platform::ClassBuilder<CurveKey>& c) {
  c.Name("Game.Settings.CurveKey", "Game");
  c.Field("time", &CurveKey::time);
  c.Field("value", &CurveKey::value);
  c.Field("inTangent", &CurveKey::inTangent);
  c.Field("outTangent", &CurveKey::outTangent);
}

float PlayerSettings::MinJumpSpeedAnimationCurve() const {
  // The first and last keys give the true range only while the keys are in time order. Keys at 0,
  // 0.4 and 1 give 0 here and 1 from MaxJumpSpeedAnimationCurve; a single key gives the same time
  // for both.
  return jumpSpeedAnimationCurve.Length() == 0 ? 0.f : jumpSpeedAnimationCurve[0].time;
}

float PlayerSettings::MaxJumpSpeedAnimationCurve() const {
  const auto n = jumpSpeedAnimationCurve.Length();
  // The empty case is taken first because n - 1 would not be a valid index.
  return n == 0 ? MinJumpSpeedAnimationCurve() : jumpSpeedAnimationCurve[n - 1].time;
}

void PlayerSettings::Describe(platform::ClassBuilder<PlayerSettings>& c) {
  c.Name("Game.Settings.PlayerSettings", "Game");
  c.Field("defaultMovementSpeed", &PlayerSettings::defaultMovementSpeed);
  c.Field("defaultJumpSpeed", &PlayerSettings::defaultJumpSpeed);
  c.Property(
      "jumpSpeedAnimationCurve", [](const PlayerSettings& s) { return KeysOf(s.jumpSpeedAnimationCurve); },
      [](PlayerSettings& s, std::vector<CurveKey> keys) { s.jumpSpeedAnimationCurve = CurveOf(keys); });
  c.Field("movementSmoothTime", &PlayerSettings::movementSmoothTime);
  c.Field("minStartSpeed", &PlayerSettings::minStartSpeed);
  c.Field("npcHitReactionDelay", &PlayerSettings::npcHitReactionDelay);
  c.Field("cameraShakePower", &PlayerSettings::cameraShakePower);
  c.Field("cameraShakeDuration", &PlayerSettings::cameraShakeDuration);
  c.Property(
      "cameraShakePattern", [](const PlayerSettings& s) { return KeysOf(s.cameraShakePattern); },
      [](PlayerSettings& s, std::vector<CurveKey> keys) { s.cameraShakePattern = CurveOf(keys); });
  c.Field("cameraFieldOfView", &PlayerSettings::cameraFieldOfView);
  c.Field("cameraOffset", &PlayerSettings::cameraOffset);
  c.Field("cameraRotationSpeed", &PlayerSettings::cameraRotationSpeed);
  c.Field("killCamFollowTimeSeconds", &PlayerSettings::killCamFollowTimeSeconds);
  c.Field("kilCamMaxDistance", &PlayerSettings::kilCamMaxDistance);
}

}  // namespace Game::Settings
