// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/MoneyAnimation.h"

#include <algorithm>
#include <random>

#include "foundation/Common/Utils.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

namespace UI::Animation {
namespace {

// Drives one coin through two stages: tweens pop it out and grow it, then Update moves it by hand
// along a three-point curve. Initialize must come first, as it resets the flight state and stores
// the settings that StartAnimation and Update read. StartAnimation sets isMoveAvailable, and
// Update does nothing until then. Arrival, disabling and destruction each end the coin's work.
float RandomIn(float a, float b) {
  // One engine with a fixed seed serves all coins, so the same order of calls gives the same
  // offsets on every run.
  static std::mt19937 random{20240611u};
  // The distribution needs its lower bound first; sorting lets a template give the two limits in
  // either order.
  const auto [lo, hi] = std::minmax(a, b);
  return std::uniform_real_distribution<float>(lo, hi)(random);
}

}  // namespace

void MoneyAnimation::Initialize(const glm::vec3& position, platform::Transform& parent,
                                const MoneyAnimationInfo& newInfo, std::int32_t coinCount) {
  const glm::vec3 offset(RandomIn(minOffset.x, maxOffset.x), RandomIn(minOffset.y, maxOffset.y), 0.f);
  const glm::vec3 target = position + offset;
  points.clear();
  isMoveAvailable = false;
  bezierTime = 0.f;
  currentTime = 0.f;
  endMoveCallback = nullptr;
  info = newInfo;

  platform::Transform& transform = GetTransform();
  transform.SetPosition(position);
  transform.SetParent(&parent, true);
  coinsCount = coinCount;
  transform.SetLocalScale(glm::vec3(0.001f));

  // Both tweens carry the game object as their id, which is what OnDisable and OnDestroy use to
  // kill them.
  platform::Tween::Move(transform, target, info.startMoveAnimationInfo.duration)
      .SetEase(info.startMoveAnimationInfo.Ease())
      .SetId(GetGameObject());
  platform::Tween::Scale(transform, 1.f, scaleAnimationInfo.duration)
      .SetEase(scaleAnimationInfo.Ease())
      .SetId(GetGameObject());
}

void MoneyAnimation::StartAnimation(const glm::vec3& endPosition, const std::function<void(std::int32_t)>& onStartFly,
                                    std::function<void()> onEndFly) {
  if (onStartFly) onStartFly(coinsCount);
  endMoveCallback = std::move(onEndFly);
  const glm::vec3 start = GetTransform().Position();
  // The control point is the midpoint plus a random bend: from (0, 0) to (100, 200) with a bend of
  // (10, -20) it is (60, 80).
  const glm::vec3 control =
      (start + endPosition) * 0.5f + glm::vec3(RandomIn(info.minBezieOffset.x, info.maxBezieOffset.x),
                                               RandomIn(info.minBezieOffset.y, info.maxBezieOffset.y), 0.f);
  points = {start, control, endPosition};
  isMoveAvailable = true;
}

void MoneyAnimation::Update() {
  if (!isMoveAvailable) return;
  currentTime += platform::Time::DeltaTime();
  const float duration = info.moveAnimationInfo.duration;
  // A duration of zero or less counts as complete at once, which avoids the division; otherwise
  // 0.3 s of a 0.6 s flight gives 0.5.
  const float t = duration > 0.f ? std::clamp(currentTime / duration, 0.f, 1.f) : 1.f;
  bezierTime = info.moveAnimationInfo.curve.Evaluate(t);
  GetTransform().SetPosition(Common::Utils::GetBezierPositionForTime(bezierTime, points));
  if (currentTime >= duration) {
    isMoveAvailable = false;
    // The callback is moved to a local first because it may destroy this coin, and OnDisable
    // clears the member.
    if (auto callback = std::move(endMoveCallback)) callback();
  }
}

void MoneyAnimation::OnDisable() {
  // The window that shows the coin has gone: the coin goes too, instead of waiting frozen
  // mid-flight for the window's next show.
  isMoveAvailable = false;
  endMoveCallback = nullptr;
  platform::Tween::KillById(GetGameObject());
  if (platform::Engine::Exists()) platform::Engine::Current().Destroy(GetGameObject());
}

void MoneyAnimation::OnDestroy() { platform::Tween::KillById(GetGameObject()); }

void MoneyAnimation::Describe(platform::ClassBuilder<MoneyAnimation>& c) {
  c.Name("UI.Animation.MoneyAnimation", "Game");
  c.Field("maxOffset", &MoneyAnimation::maxOffset);
  c.Field("minOffset", &MoneyAnimation::minOffset);
  c.Field("scaleAnimationInfo", &MoneyAnimation::scaleAnimationInfo);
}

}  // namespace UI::Animation
