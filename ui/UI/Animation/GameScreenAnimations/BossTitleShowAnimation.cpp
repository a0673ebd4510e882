// SPDX-License-Identifier: MIT
#include "ui/UI/Animation/GameScreenAnimations/BossTitleShowAnimation.h"

#include "platform/GameObject.h"
#include "ui/UI/Animation/GameScreenAnimations/ElementTweens.h"

namespace UI::Animation::GameScreenAnimations {

namespace {
// Runs the banner's pass as a chain of completion callbacks, with no stored sequence: OnEnable
// starts the entry, the end of its move calls Settle, a hold timer then calls Leave, and the end
// of that move deactivates the element's object. Settle and Leave look the element up again, so
// the chain stops if it has gone. The pass takes 0.86 s: 0.25 + 0.08 + 0.28 + 0.25.
constexpr glm::vec3 kSquashed{0.9f, 0.5f, 1.f};
constexpr float kHoldSeconds = 0.28f;
}  // namespace

void BossTitleShowAnimation::Awake() {
  if (auto* element = animatedRT.Get()) startPosition = element->AnchoredPosition();
}

void BossTitleShowAnimation::OnEnable() {
  KillAll();
  auto* element = animatedRT.Get();
  if (!element) return;
  const float y0 = startPosition.y;
  detail::Snap(*element, {-947.f, y0}, kSquashed);
  // The callback runs later, so it holds a Ref and checks it again instead of keeping the raw
  // pointer.
  platform::Ref<platform::RectTransform> ref = element;
  // The two scale steps last 0.15 + 0.1 = 0.25 s, as long as the move below, so the stretch is
  // done when Settle starts its own scale.
  detail::ScaleTo(*element, glm::vec3(1.f), 0.15f).OnComplete([ref] {
    if (auto* e = ref.Get()) detail::ScaleTo(*e, {0.8f, 1.5f, 1.f}, 0.1f);
  });
  detail::MoveTo(*element, {158.f, y0}, 0.25f).OnComplete([this] { Settle(); });
}

void BossTitleShowAnimation::Settle() {
  auto* element = animatedRT.Get();
  if (!element) return;
  detail::ScaleTo(*element, glm::vec3(1.f), 0.08f);
  detail::MoveTo(*element, {0.f, startPosition.y}, 0.08f).OnComplete([this] {
    auto* e = animatedRT.Get();
    if (!e) return;
    // The timer animates nothing, so it takes the element's Transform as its id to be found by
    // KillAll.
    platform::Tween::DelayedCall(
        kHoldSeconds, [this] { Leave(); }, platform::Clock::Real)
        .SetId(detail::Pose(*e))
        .SetTarget(*this);
  });
}

void BossTitleShowAnimation::Leave() {
  auto* element = animatedRT.Get();
  if (!element) return;
  detail::ScaleTo(*element, kSquashed, 0.25f);
  detail::MoveTo(*element, {961.f, startPosition.y}, 0.25f).OnComplete([this] {
    if (auto* e = animatedRT.Get()) e->GetGameObject().SetActive(false);
  });
}

void BossTitleShowAnimation::KillAll() {
  if (auto* element = animatedRT.Get()) platform::Tween::KillByTarget(detail::Pose(*element));
}

void BossTitleShowAnimation::Describe(platform::ClassBuilder<BossTitleShowAnimation>& c) {
  c.Name("UI.Animation.GameScreenAnimations.BossTitleShowAnimation", "Game");
  c.Field("animatedRT", &BossTitleShowAnimation::animatedRT);
}

}  // namespace UI::Animation::GameScreenAnimations
