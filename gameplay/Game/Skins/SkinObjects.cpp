// SPDX-License-Identifier: MIT
#include "gameplay/Game/Skins/SkinObjects.h"

#include <exception>

#include "platform/DiContainer.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace Game::Skins {

// Creates a skin object from its template and sets it at a given pose under a parent. An empty
// path and a failed creation both give null, so callers must check the result.
platform::GameObject* InstantiateSkin(platform::DiContainer& container, const std::string& path,
                                      platform::Transform& parent, const platform::Transform* at,
                                      std::string_view owner, std::string_view what) {
  if (path.empty()) return nullptr;
  platform::GameObject* made = nullptr;
  try {
    made = &container.InstantiateTemplate(path);
  } catch (const std::exception& e) {
    platform::Log::Error("{}: the {} '{}' could not be made: {}", owner, what, path, e.what());
    return nullptr;
  }
  // The parent is set before the pose, so that reparenting cannot shift the object off the point
  // it was placed at.
  made->GetTransform().SetParent(&parent, false);
  PlaceAt(made, at ? at : &parent);
  return made;
}

// Copies position and rotation only; the object's scale is left as it is.
void PlaceAt(platform::GameObject* object, const platform::Transform* point) {
  if (!object || !point) return;
  object->GetTransform().SetPosition(point->Position());
  object->GetTransform().SetRotation(point->Rotation());
}

}  // namespace Game::Skins
