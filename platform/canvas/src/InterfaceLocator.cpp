// SPDX-License-Identifier: MIT
#include "platform/InterfaceLocator.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Selectable.h"
#include "platform/TouchScriptSource.h"
#include "platform/Transform.h"

namespace platform {
namespace {

// The path's names, top first; empty when a name is empty ("a//b", "/a", "a/", "").
std::vector<std::string_view> Names(std::string_view path) {
  std::vector<std::string_view> names;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    // With no further slash the count is npos, so substr takes the rest of the path as the last
    // name. The views point into the caller's text, which must outlive them.
    const std::string_view name = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (name.empty()) return {};
    names.push_back(name);
    if (slash == std::string_view::npos) return names;
    // For "a/" this sets start to 2, the path's size. substr still accepts that position and gives
    // an empty name, so a trailing slash ends in the empty result above.
    start = slash + 1;
  }
}

// Whether `object` is named by the last name and its ancestors, nearest first, hold the earlier
// names in order (gaps allowed). Taking the nearest ancestor of each name is enough: a later
// match could only leave fewer ancestors for the names above.
bool Matches(const GameObject& object, const std::vector<std::string_view>& names) {
  // back() needs at least one name, so callers must turn away an empty list first.
  if (object.Name() != names.back()) return false;
  // Counts the names still to be found above the object. For "Menu/Buy" and an object at
  // Canvas/Menu/Panel/Buy it starts at 1, Panel leaves it alone, and Menu brings it to 0 and ends
  // the climb.
  std::size_t left = names.size() - 1;
  for (const Transform* t = object.GetTransform().Parent(); t && left > 0; t = t->Parent())
    if (t->GetGameObject().Name() == names[left - 1]) --left;
  return left == 0;
}

// An object counts as gone as soon as it or any ancestor is marked for destruction, whatever its
// active state says.
bool Alive(const GameObject& object) {
  if (object.IsDestroyPending()) return false;
  for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
    if (t->GetGameObject().IsDestroyPending()) return false;
  return object.ActiveInHierarchy();
}

// Why an active element cannot be tapped, or "" when it can.
std::string NotTappable(const RectTransform& rt) {
  // Every canvas above counts: a switched-off one takes its subtree, inner canvases too, off the screen.
  bool underCanvas = false;
  // The climb starts at the element itself, so a canvas on its own object counts, and it goes on
  // to the root even after a canvas is found.
  for (const Transform* t = &rt.GetGameObject().GetTransform(); t; t = t->Parent()) {
    if (const auto* canvas = t->GetGameObject().GetComponent<Canvas>()) {
      if (!canvas->Enabled()) return "is under a canvas that is switched off";
      underCanvas = true;
    }
  }
  if (!underCanvas) return "is not under a canvas";
  // The control's own flags are asked one by one before the combined test below, so that the
  // reason can name the exact cause.
  if (const auto* selectable = rt.GetGameObject().GetComponent<Selectable>()) {
    if (!selectable->Interactable()) return "is set not interactable";
    if (!selectable->Enabled()) return "has its control switched off";
  }
  if (!CanvasGroup::InteractableAt(rt)) return "is under a canvas group that switches interaction off";
  if (!CanvasGroup::BlocksRaycastsAt(rt)) return "is under a canvas group that lets touches through";
  // IsInteractable is the test a click on a Button or Toggle goes through, so it has the last word
  // here for whatever the separate checks did not catch.
  if (const auto* selectable = rt.GetGameObject().GetComponent<Selectable>();
      selectable && !selectable->IsInteractable())
    return "is not interactable";
  return {};
}

// Visits every element of every loaded scene in search order until `visit` returns true.
template <class F>
bool ForEachElement(F&& visit) {
  if (!Engine::Exists()) return false;
  Engine& engine = Engine::Current();
  // The first match wins in FindActive and FindTappable, so this order decides between equal
  // paths: the persistent scene comes before the others.
  std::vector<Scene*> scenes{&engine.PersistentScene()};
  for (Scene* scene : engine.Scenes()) scenes.push_back(scene);
  std::vector<const Transform*> stack;
  for (const Scene* scene : scenes) {
    const auto roots = scene->RootObjects();
    // Roots, and children below, are pushed last to first because the stack pops the newest. With
    // roots A (children B, C) and D the visit runs A, B, C, D.
    for (auto r = roots.rbegin(); r != roots.rend(); ++r) stack.push_back(&(*r)->GetTransform());
    while (!stack.empty()) {
      const Transform* t = stack.back();
      stack.pop_back();
      GameObject& object = t->GetGameObject();
      // An object without a RectTransform is not visited, but its children are still pushed, so
      // elements below plain objects are reached. Inactive ones are visited too; the visitor
      // decides.
      if (auto* rt = object.GetComponent<RectTransform>(); rt && visit(object, *rt)) return true;
      for (std::size_t i = t->ChildCount(); i > 0; --i) stack.push_back(&t->GetChild(i - 1));
    }
  }
  return false;
}

}  // namespace

// Climbs from the object to its root collecting names, then joins them in reverse. Two siblings of
// the same name get the same path.
std::string InterfaceLocator::PathOf(const GameObject& object) {
  std::vector<const std::string*> names;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) names.push_back(&t->GetGameObject().Name());
  std::string path;
  for (auto n = names.rbegin(); n != names.rend(); ++n) {
    if (!path.empty()) path += '/';
    path += **n;
  }
  return path;
}

// Asks only that the element is alive, not that it can be tapped. A malformed path, no match and
// no running engine all give nullptr.
GameObject* InterfaceLocator::FindActive(std::string_view path) {
  const auto names = Names(path);
  if (names.empty()) return nullptr;
  GameObject* found = nullptr;
  ForEachElement([&](GameObject& object, RectTransform&) {
    if (!Matches(object, names) || !Alive(object)) return false;
    found = &object;
    return true;
  });
  return found;
}

// `whyNot` is written only on failure. A match that is inactive or cannot be tapped does not end
// the search, since a later element with the same path may do.
RectTransform* InterfaceLocator::FindTappable(std::string_view path, std::string& whyNot) {
  const auto names = Names(path);
  if (names.empty()) {
    whyNot = "the path has an empty name";
    return nullptr;
  }
  RectTransform* found = nullptr;
  // Only the first failure of each kind is kept in words; the others are just counted.
  std::string firstInactive, firstUntappable;
  int inactive = 0, untappable = 0;
  ForEachElement([&](GameObject& object, RectTransform& rt) {
    if (!Matches(object, names)) return false;
    if (!Alive(object)) {
      if (inactive++ == 0) firstInactive = PathOf(object);
      return false;
    }
    if (auto why = NotTappable(rt); !why.empty()) {
      if (untappable++ == 0) firstUntappable = fmt::format("{} {}", PathOf(object), why);
      return false;
    }
    found = &rt;
    return true;
  });
  if (found) return found;
  // A count of 3 adds ", with 2 more like it"; a count of 1 adds nothing.
  const auto more = [](int count) { return count > 1 ? fmt::format(", with {} more like it", count - 1) : ""; };
  // Active elements that refuse a tap are reported ahead of inactive ones, which then go
  // unmentioned.
  if (untappable > 0)
    whyNot = firstUntappable + more(untappable);
  else if (inactive > 0)
    whyNot = fmt::format("{} is inactive{}", firstInactive, more(inactive));
  else
    whyNot = Engine::Exists() ? "none in the loaded scenes" : "no engine is running";
  return nullptr;
}

std::optional<glm::vec2> InterfaceLocator::TapPoint(std::string_view path, std::string& whyNot) {
  const RectTransform* rt = FindTappable(path, whyNot);
  if (!rt) return std::nullopt;
  // The world x and y serve directly as screen coordinates, as in
  // RectTransform::ScreenToLocalPoint; z is dropped.
  const glm::vec3 centre = rt->WorldCenter();
  // Infinite coordinates are refused here as well as NaN.
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) {
    whyNot = fmt::format("{} has no place on the screen (its centre is not a number)", PathOf(rt->GetGameObject()));
    return std::nullopt;
  }
  return glm::vec2(centre.x, centre.y);
}

void InterfaceLocator::Install() { TouchScriptSource::SetNamedTargetResolver(&InterfaceLocator::TapPoint); }

}  // namespace platform
