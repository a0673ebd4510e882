// SPDX-License-Identifier: MIT
#include "ui/UI/Widget/WorldProgressTrackerItem.h"

#include "platform/Sprites.h"
#include "platform/TypeTags.h"

namespace UI::Widget {

// Each call sets the slot's look again from the state and sprite alone, so an item can pass from
// any state to any other. The state picks a colour scheme and a reward opacity, which are applied
// after the switch.
void WorldProgressTrackerItem::UpdateData(ItemState state, const std::shared_ptr<platform::Sprite>& sprite) {
  if (auto* go = rewardGO.Get()) go->SetActive(sprite != nullptr);
  // Without a sprite the image keeps its earlier one; hiding it is left to rewardGO.
  if (sprite)
    if (auto* image = rewardImage.Get()) image->sprite = sprite;
  if (auto* check = rewardAcceptedIcon.Get()) check->SetActive(false);

  // Locked is the starting choice, so its case below changes nothing.
  const ColorScheme* scheme = &schemeLocked;
  float rewardAlpha = 1.f;
  switch (state) {
    case ItemState::Completed:
      scheme = &schemeCompleted;
      rewardAlpha = CompletedRewardAlpha;
      if (auto* check = rewardAcceptedIcon.Get()) check->SetActive(true);
      break;
    case ItemState::Current:
      scheme = &schemeCurrent;
      break;
    case ItemState::Locked:
      break;
  }
  if (auto* image = imageIcon.Get())
    image->sprite = scheme->icon.empty() ? nullptr : platform::Sprites::Load(scheme->icon);
  // Written for every state, so a slot that was dimmed to 0.35 while completed returns to 1 when
  // it is redrawn as current or locked.
  if (auto* image = rewardImage.Get()) image->color.a = rewardAlpha;
}

void WorldProgressTrackerItem::ColorScheme::Describe(platform::ClassBuilder<ColorScheme>& c) {
  c.Name(platform::TypeTags::Nested("UI.Widget.WorldProgressTrackerItem", "ColorScheme"), "Game");
  c.Field("icon", &ColorScheme::icon);
}

void WorldProgressTrackerItem::Describe(platform::ClassBuilder<WorldProgressTrackerItem>& c) {
  c.Name("UI.Widget.WorldProgressTrackerItem", "Game");
  c.Field("imageIcon", &WorldProgressTrackerItem::imageIcon);
  c.Field("rewardGO", &WorldProgressTrackerItem::rewardGO);
  c.Field("rewardImage", &WorldProgressTrackerItem::rewardImage);
  c.Field("rewardAcceptedIcon", &WorldProgressTrackerItem::rewardAcceptedIcon);
  c.Field("schemeCompleted", &WorldProgressTrackerItem::schemeCompleted);
  c.Field("schemeCurrent", &WorldProgressTrackerItem::schemeCurrent);
  c.Field("schemeLocked", &WorldProgressTrackerItem::schemeLocked);
}

}  // namespace UI::Widget
