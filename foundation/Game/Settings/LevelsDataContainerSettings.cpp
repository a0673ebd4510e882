// SPDX-License-Identifier: MIT
#include "foundation/Game/Settings/LevelsDataContainerSettings.h"

#include <stdexcept>

namespace Game::Settings {

// Holds references to the ordinary and A/B level lists and checks the ones that can be played.
// Lists passed to this constructor are wrapped in references, so they are used in the same way as
// lists named by an asset.
LevelsDataContainerSettings::LevelsDataContainerSettings(
    std::shared_ptr<DataEntities::Generated::LevelEntityData> ordinaryLevels,
    std::vector<std::shared_ptr<DataEntities::Generated::LevelEntityData>> abTestLevels)
    : ordinaryLevels_(std::move(ordinaryLevels)) {
  for (auto& list : abTestLevels) abTestLevels_.emplace_back(std::move(list));
}

void LevelsDataContainerSettings::Validate() const {
  if (!ordinaryLevels_.IsSet()) throw std::runtime_error("LevelsDataContainerSettings names no ordinary level list");
  ordinaryLevels_->Validate(ordinaryLevels_.Name());
  // Starts at 1 because index 0 is never chosen, so an empty reference there is accepted.
  for (std::size_t i = 1; i < abTestLevels_.size(); ++i) {
    const LevelsReference& list = abTestLevels_[i];
    if (!list.IsSet())
      throw std::runtime_error("LevelsDataContainerSettings has an empty A/B level list reference at index " +
                               std::to_string(i));
    list->Validate(list.Name());
  }
}

}  // namespace Game::Settings
