// SPDX-License-Identifier: MIT
#include "gameplay/Game/Environment/BonusWallData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/BuiltInComponents.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Shader.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace Game::Environment {

const BonusWallData::ShaderIds& BonusWallData::Ids() {
  static const ShaderIds ids{
      platform::Shader::PropertyToID(kColorProperty), platform::Shader::PropertyToID(kColorBackProperty),
      platform::Shader::PropertyToID(kUnlitColorProperty), platform::Shader::PropertyToID(kCutoffProperty)};
  return ids;
}

std::string BonusWallData::FormatLabel(const std::string& format, float value, const std::string& owner) {
  // fmt writes a float in its shortest form that reads back the same: 2 -> "2", 1.5 -> "1.5".
  const std::string number = fmt::format("{}", value);
  try {
    const std::string text = fmt::format(fmt::runtime(format), value);
    // A format that shows no number (no "{0}", or one escaped as "{{0}}") reads the same for
    // any value.
    if (text != fmt::format(fmt::runtime(format), std::numeric_limits<float>::quiet_NaN())) return text;
    platform::Log::Warning("BonusWallData '{}': the label format \"{}\" has no {{0}} for the multiplier; {} is shown",
                           owner, format, number);
  } catch (const fmt::format_error& e) {
    platform::Log::Warning("BonusWallData '{}': the label format \"{}\" cannot be used ({}); {} is shown", owner,
                           format, e.what(), number);
  }
  return number;
}

std::string BonusWallData::DissolveTweenId() const { return fmt::format("Dissolve:{}", GetGameObject().InstanceId()); }

void BonusWallData::Awake() {
  if (auto* window = windowEnvironmentController.Get()) {
    // A wall sounds as a wall when it breaks.
    window->SetIsGlass(false);
    brokenSubscription_ = window->OnBroken.SubscribeScoped([this] { OnBroken(); });
  } else {
    platform::Log::Error("BonusWallData '{}' has no windowEnvironmentController: it never breaks",
                         GetGameObject().Name());
  }
  if (auto* label = multiplierLabel.Get())
    label->text = FormatLabel(textFormat, visualizeScoreMod, GetGameObject().Name());
}

void BonusWallData::OnDestroy() {
  brokenSubscription_.Reset();
  platform::Tween::KillById(DissolveTweenId());
  platform::Tween::KillById(platform::TweenId(static_cast<const platform::Object&>(*this)));
}

void BonusWallData::SetColors() {
  const ShaderIds& ids = Ids();
  block_.SetColor(ids.color, color);
  block_.SetColor(ids.colorBack, colorBack);
  block_.SetColor(ids.unlitColor, kUnlitColor);
}

void BonusWallData::ApplyToParts() {
  for (const auto& ref : wallParts)
    if (platform::Renderer* part = ref.Get()) part->SetPropertyBlock(block_);
}

void BonusWallData::RefreshWall() {
  hasBlock_ = true;
  platform::Renderer* solid = solidWall.Get();
  // The values the solid wall already carries stay; the colours are set over them.
  if (solid) solid->GetPropertyBlock(block_);
  SetColors();
  if (solid) solid->SetPropertyBlock(block_);
  ApplyToParts();
}

void BonusWallData::SetDissolveValue(float value) {
  if (!hasBlock_) RefreshWall();
  dissolveValue_ = std::isnan(value) ? 0.f : std::clamp(value, 0.f, 1.f);
  block_.SetFloat(Ids().cutoff, dissolveValue_);
  SetColors();
  ApplyToParts();
}

void BonusWallData::OnBroken() {
  if (isBroken_) return;
  isBroken_ = true;
  brokenSubscription_.Reset();
  // Known by this component, and bound to its object: a wall gone before the delay ends never
  // starts its dissolve.
  platform::Tween::DelayedCall(kDissolveDelaySeconds, [this] { StartDissolve(); })
      .SetId(platform::TweenId(static_cast<const platform::Object&>(*this)))
      .SetTarget(GetGameObject());
  OnWallBroken.Invoke(scoreMod);
}

void BonusWallData::StartDissolve() {
  if (dissolveStarted_) return;
  dissolveStarted_ = true;
  dissolveProgress_ = 0.f;
  SetDissolveValue(0.f);
  const float duration = std::isfinite(dissolveTime) && dissolveTime > 0.f ? dissolveTime : 0.f;
  // The tweened value is not used: each step moves the progress by the frame's game time.
  platform::Tween::Value<float>(0.f, 1.f, duration, [](float) {})
      .SetId(DissolveTweenId())
      .SetTarget(GetGameObject())
      .OnUpdate([this, duration] {
        dissolveProgress_ = duration > 0.f ? dissolveProgress_ + platform::Time::DeltaTime() / duration : 1.f;
        SetDissolveValue(std::clamp(dissolveProgress_, 0.f, 1.f));
      })
      // The steps' sum may fall a rounding short of the end: the parts are gone when it ends.
      .OnComplete([this] { SetDissolveValue(1.f); });
}

void BonusWallData::Describe(platform::ClassBuilder<BonusWallData>& c) {
  c.Name("Game.Environment.BonusWallData", "Game");
  c.Field("windowEnvironmentController", &BonusWallData::windowEnvironmentController);
  c.Field("multiplierLabel", &BonusWallData::multiplierLabel);
  c.Field("dissolveTime", &BonusWallData::dissolveTime);
  c.Field("textFormat", &BonusWallData::textFormat);
  c.Field("solidWall", &BonusWallData::solidWall);
  c.Field("wallParts", &BonusWallData::wallParts);
  c.Field("breakable", &BonusWallData::breakable);
  c.Field("visualizeScoreMod", &BonusWallData::visualizeScoreMod);
  c.Field("scoreMod", &BonusWallData::scoreMod);
  c.Field("color", &BonusWallData::color);
  c.Field("colorBack", &BonusWallData::colorBack);
}

}  // namespace Game::Environment
