// SPDX-License-Identifier: MIT
// The money rows of the success screen: whenever the panel is enabled, every row starts at
// scale 0; after 0.41 s of game time the rows pop in one after another (0.05 s apart), and once
// the last one has popped the whole panel floats up and down for as long as it is enabled. The
// pops and the float are real time; the waits between them are game time, so while the game is
// paused the rows wait. Times scale with durationMultiplier.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/CancellationScope.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Task.h"
#include "platform/TypeOf.h"

namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations {

/// One money row: its two elements.
struct MoneyRTTopBottom {
  platform::Ref<platform::RectTransform> TopRT;
  platform::Ref<platform::RectTransform> BottomRT;

  static void Describe(platform::ClassBuilder<MoneyRTTopBottom>& c) {
    c.Name("UI.Animation.ResultScreenAnimations.SuccessScreenAnimations.MoneyRTTopBottom", "Game");
    c.Field("TopRT", &MoneyRTTopBottom::TopRT);
    c.Field("BottomRT", &MoneyRTTopBottom::BottomRT);
  }
};

class SuccessScreenMoneyAnimation : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> rootRT;
  std::vector<MoneyRTTopBottom> itemRTs;
  float durationMultiplier = 1.f;
  /// The panel's anchored position and scale when created.
  glm::vec2 startPosition{0.f, 0.f};
  glm::vec3 startScale{1.f, 1.f, 1.f};

  /// The entrance, across frames; ends when the last row has started to pop.
  platform::Task<void> StartShowAnimation();
  /// The pop of one element (1.1 then 1), then onComplete when given.
  void ShowAnimation(platform::RectTransform& rt, std::function<void()> onComplete);
  /// The float loop of the panel.
  void StartIddleAnimation();
  /// Stops the entrance and every tween of the panel and the rows.
  void KillAll();

  static void Describe(platform::ClassBuilder<SuccessScreenMoneyAnimation>& c);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { KillAll(); }
  void OnDestroy() override { KillAll(); }

 private:
  void SnapRoot();
  void FloatUp();
  void FloatDown();
  void KillRoot();
  std::unique_ptr<platform::CancellationScope> entrance_;
};

}  // namespace UI::Animation::ResultScreenAnimations::SuccessScreenAnimations
