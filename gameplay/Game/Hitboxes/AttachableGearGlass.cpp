// SPDX-License-Identifier: MIT
#include "gameplay/Game/Hitboxes/AttachableGearGlass.h"

namespace Game::Hitboxes {

// Extends a piece of gear with an intact object and a set of shards, showing one or the other.
// Creation hides the shards, and Activate runs the base blow-off before swapping the intact object
// for them. Empty references are skipped throughout.
void AttachableGearGlass::VirtualCreate() {
  Reset();
  for (const auto& ref : attachableGears) {
    if (AttachableGear* shard = ref.Get()) {
      shard->Reset();
      shard->GetGameObject().SetActive(false);
    }
  }
}

void AttachableGearGlass::Reset() {
  AttachableGear::Reset();
  if (platform::GameObject* full = fullObject.Get()) full->SetActive(true);
}

void AttachableGearGlass::Activate(const glm::vec3& explosionPosition) {
  AttachableGear::Activate(explosionPosition);
  if (platform::GameObject* full = fullObject.Get()) full->SetActive(false);
  for (const auto& ref : attachableGears) {
    if (AttachableGear* shard = ref.Get()) {
      shard->GetGameObject().SetActive(true);
      // Must come before the shard's Activate, because Reset makes the body kinematic again and
      // would cancel the blast. It also restarts the shard's silent time.
      shard->Reset();
      shard->Activate(explosionPosition);
    }
  }
}

void AttachableGearGlass::Describe(platform::ClassBuilder<AttachableGearGlass>& c) {
  c.Name("Game.Hitboxes.AttachableGearGlass", "Game");
  // The audio source and body fields are described by the base, so only the glass's own fields
  // follow.
  c.Base<AttachableGear>();
  c.Field("fullObject", &AttachableGearGlass::fullObject);
  c.Field("attachableGears", &AttachableGearGlass::attachableGears);
}

}  // namespace Game::Hitboxes
