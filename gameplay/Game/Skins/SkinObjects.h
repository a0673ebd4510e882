// SPDX-License-Identifier: MIT
// Making a skin object (a weapon, hand or trail template) where the player's hand or the preview
// stage holds it.
#pragma once

#include <string>
#include <string_view>

namespace platform {
class DiContainer;
class GameObject;
class Transform;
}  // namespace platform

namespace Game::Skins {

/// A new instance of the template at `path`, made through `container` (so it is injected), as a
/// child of `parent` at the world pose of `at` (of `parent` when `at` is null). Null for an empty
/// path, or for a template that cannot be made, which is logged naming `owner` and `what`.
platform::GameObject* InstantiateSkin(platform::DiContainer& container, const std::string& path,
                                      platform::Transform& parent, const platform::Transform* at,
                                      std::string_view owner, std::string_view what);

/// Puts `object` at the world pose of `point`; nothing when either is null.
void PlaceAt(platform::GameObject* object, const platform::Transform* point);

}  // namespace Game::Skins
