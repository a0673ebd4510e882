// SPDX-License-Identifier: MIT
// One slot of the main screen's progress tracker: the slot image in the colours of its state
// (completed, current, locked), an optional reward icon, and a check mark on completed slots.
#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/TypeOf.h"

namespace UI::Widget {

class WorldProgressTrackerItem : public platform::Component {
 public:
  enum class ItemState { Current = 0, Completed = 1, Locked = 2 };

  /// The slot sprite of one state, by asset path ("Resources/UI/MainScreen/SlotCurrent.sprite.json").
  struct ColorScheme {
    std::string icon;
    static void Describe(platform::ClassBuilder<ColorScheme>& c);
  };

  /// Alpha of the reward icon on a completed slot (its colour is kept).
  static constexpr float CompletedRewardAlpha = 0.35f;

  /// The slot image (may be absent).
  platform::Ref<platform::Image> imageIcon;
  /// The object holding the reward icon.
  platform::Ref<platform::GameObject> rewardGO;
  platform::Ref<platform::Image> rewardImage;
  /// The check mark (may be absent).
  platform::Ref<platform::GameObject> rewardAcceptedIcon;
  ColorScheme schemeCompleted;
  ColorScheme schemeCurrent;
  ColorScheme schemeLocked;

  /// Redraws the slot: the reward icon shown with `sprite` (hidden without one), the slot image
  /// of the state's scheme, the check mark on a completed slot, whose reward icon is dimmed.
  void UpdateData(ItemState state, const std::shared_ptr<platform::Sprite>& sprite);

  static void Describe(platform::ClassBuilder<WorldProgressTrackerItem>& c);
};

}  // namespace UI::Widget
