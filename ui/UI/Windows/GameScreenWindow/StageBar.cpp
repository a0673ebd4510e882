// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/GameScreenWindow/StageBar.h"

#include <algorithm>
#include <exception>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace UI::Windows::GameScreenWindow {

// Shows a level's stages as a row of marks kept in a list that only grows. Init adds the marks it
// lacks, reuses the others and sets them all; UpdateData then moves the row on by one stage. Show
// and Hide scale the whole bar through one shared tween. Hide ends by deactivating the marks, and
// only Init activates them again, so Init comes before the next Show.
void StageBar::Init(const GameScreen::GameScreenWindowData& data) {
  if (auto* current = currentLevel.Get()) current->SetLevel(data.CurrentLevel);
  if (auto* next = nextLevel.Get()) next->SetLevel(data.CurrentLevel + 1);

  const std::int32_t count = std::max<std::int32_t>(data.StagesCount, 0);
  auto* parent = stagesParent.Get();
  while (static_cast<std::int32_t>(items_.size()) < count && container_ && parent) {
    try {
      StageItem& item = container_->InstantiateTemplate<StageItem>(stageItemTemplate);
      item.GetTransform().SetParent(parent, false);
      items_.emplace_back(&item);
    } catch (const std::exception& e) {
      platform::Log::Error("StageBar: cannot make a stage from \"{}\": {}", stageItemTemplate, e.what());
      // Without leaving the loop, a template that cannot be made would be tried again forever, as
      // the list does not grow.
      break;
    }
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    auto* item = items_[i].Get();
    if (!item) continue;
    const auto stage = static_cast<std::int32_t>(i);
    // With 3 stages and StageNumber 1, mark 0 is full, 1 is current and 2 is empty; a mark 3 left
    // from a longer level is hidden.
    item->GetGameObject().SetActive(stage < count);
    if (stage < data.StageNumber)
      item->SetFull();
    else if (stage == data.StageNumber)
      item->SetCurrent();
    else
      item->SetEmpty();
  }
  if (auto* next = nextLevel.Get()) next->GetTransform().SetAsLastSibling();
}

// Gives null outside the list, which lets UpdateData pass the last stage without a check of its
// own.
StageItem* StageBar::ItemAt(std::int32_t stage) const {
  if (stage < 0 || static_cast<std::size_t>(stage) >= items_.size()) return nullptr;
  return items_[static_cast<std::size_t>(stage)].Get();
}

void StageBar::UpdateData(std::int32_t stage) {
  if (auto* item = ItemAt(stage)) item->SetFull();
  if (auto* item = ItemAt(stage + 1)) item->SetCurrent();
}

void StageBar::Show() {
  // Stops a running Hide, so that two tweens do not pull the scale in opposite directions.
  scaleTween_.Kill();
  scaleTween_ = platform::Tween::Scale(GetTransform(), 1.f, showDuration);
}

void StageBar::Hide() {
  scaleTween_.Kill();
  // The marks are deactivated only at the end, so they stay visible while the bar shrinks.
  scaleTween_ = platform::Tween::Scale(GetTransform(), 0.f, showDuration).OnComplete([this] {
    for (auto& ref : items_)
      if (auto* item = ref.Get()) item->GetGameObject().SetActive(false);
  });
}

void StageBar::Describe(platform::ClassBuilder<StageBar>& c) {
  c.Name("UI.Windows.GameScreenWindow.StageBar", "Game");
  c.Field("currentLevel", &StageBar::currentLevel);
  c.Field("nextLevel", &StageBar::nextLevel);
  c.Field("stagesParent", &StageBar::stagesParent);
  c.Field("stageItemTemplate", &StageBar::stageItemTemplate);
  c.Field("showDuration", &StageBar::showDuration);
}

}  // namespace UI::Windows::GameScreenWindow
