// SPDX-License-Identifier: MIT
// A piece of glass: while attached it shows its intact object; when blown off the intact object
// goes and its shards, hidden until then, fly off one by one.
#pragma once

#include <vector>

#include "gameplay/Game/Hitboxes/AttachableGear.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"

namespace Game::Hitboxes {

class AttachableGearGlass : public AttachableGear {
 public:
  /// The intact piece.
  platform::Ref<platform::GameObject> fullObject;
  /// The shards, in the order they are blown off.
  std::vector<platform::Ref<AttachableGear>> attachableGears;

  /// The plain reset, then the intact piece is shown.
  void Reset() override;
  /// The plain activation, the intact piece hidden, then each shard shown, reset and activated.
  void Activate(const glm::vec3& explosionPosition) override;

  static void Describe(platform::ClassBuilder<AttachableGearGlass>& c);

 protected:
  /// Its own reset, then each shard reset and hidden.
  void VirtualCreate() override;
};

}  // namespace Game::Hitboxes
