// SPDX-License-Identifier: MIT
// Finds interface elements by name, for the touch scripts' `tapui` and for tests.
//
// A path is an element's own name, or names joined by '/' ending in it: each earlier name must
// be an ancestor's, in order from the top, with gaps allowed, so "ResultSuccess/ClaimButton" is
// a ClaimButton anywhere below an object named ResultSuccess. Elements are the objects with a
// RectTransform under a canvas; they are searched in scene load order (the scene of objects
// kept across loads first), then depth-first in sibling order.
//
// An element is tappable when it is active in the hierarchy (and not being destroyed), its
// canvas is active and enabled, no canvas group above switches interaction off or blocks no
// raycasts, and, when it has a Selectable, that Selectable IsInteractable(). Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace platform {

class GameObject;
class RectTransform;

class InterfaceLocator {
 public:
  /// The first active element matching `path`, tappable or not, or null.
  static GameObject* FindActive(std::string_view path);
  /// The first tappable element matching `path`, or null; `whyNot` then says what was found
  /// instead (elements of that path that are inactive or not tappable, or none).
  static RectTransform* FindTappable(std::string_view path, std::string& whyNot);
  /// The screen point (pixels, origin bottom-left) a tap of `path` touches: the world centre of
  /// the first tappable match. Nullopt with `whyNot` as for FindTappable.
  static std::optional<glm::vec2> TapPoint(std::string_view path, std::string& whyNot);
  /// Makes TapPoint the resolver of the touch scripts' `tapui` (the event system does so when it
  /// is installed; doing it again changes nothing).
  static void Install();
  /// The names from the scene's root down to `object`, joined by '/'.
  static std::string PathOf(const GameObject& object);
};

}  // namespace platform
