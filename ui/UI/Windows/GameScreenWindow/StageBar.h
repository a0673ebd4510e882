// SPDX-License-Identifier: MIT
// A stage progress bar between the current and the next level number: one StageItem per stage,
// made from a template under `stagesParent` as needed, the finished stages full, the current one
// at its current size, the rest empty. Show and Hide tween the bar's scale to 1 or 0 over
// showDuration; the end of Hide hides every stage. No window of the game uses it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/DiContainer.h"
#include "platform/Injectable.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/TypeOf.h"
#include "ui/UI/GameScreen/GameScreenWindowData.h"
#include "ui/UI/Windows/GameScreenWindow/LevelItem.h"
#include "ui/UI/Windows/GameScreenWindow/StageItem.h"

namespace UI::Windows::GameScreenWindow {

class StageBar : public platform::Component, public platform::Injectable<StageBar> {
 public:
  platform::Ref<LevelItem> currentLevel;
  platform::Ref<LevelItem> nextLevel;
  platform::Ref<platform::Transform> stagesParent;
  /// Resource path of the stage template (its root carries a StageItem).
  std::string stageItemTemplate;
  float showDuration = 0.5f;

  void Construct(platform::DiContainer& container) { container_ = &container; }

  void Init(const GameScreen::GameScreenWindowData& data);
  /// Fills `stage` and marks the one after it current.
  void UpdateData(std::int32_t stage);
  void Show();
  void Hide();

  const std::vector<platform::Ref<StageItem>>& Items() const { return items_; }

  static void Describe(platform::ClassBuilder<StageBar>& c);

 protected:
  void OnDestroy() override { scaleTween_.Kill(); }

 private:
  StageItem* ItemAt(std::int32_t stage) const;

  platform::DiContainer* container_ = nullptr;
  std::vector<platform::Ref<StageItem>> items_;
  platform::Tween scaleTween_;
};

}  // namespace UI::Windows::GameScreenWindow
