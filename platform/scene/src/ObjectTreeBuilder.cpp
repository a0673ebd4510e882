// SPDX-License-Identifier: MIT
#include "ObjectTreeBuilder.h"

#include <exception>

#include <fmt/format.h>

#include "TypeNames.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneError.h"
#include "platform/Transform.h"

namespace platform {

using Json = TypedJson::Json;

// Turns a parsed document into live objects in two phases. Build makes the objects, links parents,
// adds components and then fills their fields, with ResolveObject and ResolveAsset serving the
// references met on the way; Activate later wakes the result. Index i ties objects_ to
// doc_.objects throughout, so a second Build on the same builder would break that pairing. Ids for
// parents and references go through byId_, so outside objects have to be named before Build.
ObjectTreeBuilder::ObjectTreeBuilder(const SceneDocument& doc, Scene& scene) : doc_(doc), scene_(scene) {}

void ObjectTreeBuilder::AddNamedObject(const std::string& id, GameObject& object) { byId_[id] = &object; }

// Takes the first parentless object in file order; before Build the list is empty, so this throws.
GameObject& ObjectTreeBuilder::Root() const {
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (doc_.objects[i].parent.empty()) return *objects_[i];
  throw SceneError(doc_.file + ": it has no root object");
}

void ObjectTreeBuilder::Build() {
  // Objects first, each switched off before anything is added to it, so that no component
  // wakes up before the whole tree (and the scene's context) is ready.
  for (const ObjectSpec& spec : doc_.objects) {
    GameObject& object = scene_.CreateGameObject(spec.name);
    object.SetActive(false);
    object.SetTag(spec.tag);
    object.SetLayer(spec.layer);
    Transform& t = object.GetTransform();
    t.SetLocalPosition(spec.position);
    t.SetLocalEulerAngles(spec.rotation);
    t.SetLocalScale(spec.scale);
    objects_.push_back(&object);
    // An object without an id is still built, but no parent link or reference can name it.
    if (!spec.id.empty()) byId_[spec.id] = &object;
  }
  // A separate pass, because a child may stand before its parent in the file. The parser has
  // already checked that each parent id belongs to an object of the document, so at() finds it.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (const std::string& parent = doc_.objects[i].parent; !parent.empty())
      objects_[i]->GetTransform().SetParent(&byId_.at(parent)->GetTransform(), false);

  // All components before any field, so that a reference may name a component of any object.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    for (const ComponentSpec& c : doc_.objects[i].components) {
      // Set by make and kept beside the component, because the later fill pairs it with the class
      // description in a ValueRef.
      void* described = nullptr;
      Component& component = objects_[i]->AddComponent(c.entry->make(described));
      if (!c.enabled) component.SetEnabled(false);
      components_.push_back({&component, described, &c, i});
    }

  for (const MadeComponent& made : components_) {
    const ComponentSpec& c = *made.spec;
    // Gives errors a prefix such as: level.json: object 'Door' (id "d1"): component "Hinge".
    const std::string where =
        fmt::format("{}: component \"{}\"", doc_.Where(doc_.objects[made.object]), c.entry->cls->Tag());
    Fill(c.json, ValueRef{c.entry->cls, made.described}, where);
  }
}

void ObjectTreeBuilder::Fill(const Json& json, ValueRef target, const std::string& where) {
  try {
    TypedJson::FillJson(json, target, *this, where);
  } catch (const JsonError& e) {
    // Only JsonError is converted here; any other exception leaves Fill unchanged.
    throw SceneError(fmt::format("{}: {}", where, e.what()));
  }
}

Object* ObjectTreeBuilder::ResolveObject(const Json& reference, const ObjectRefDesc& type) {
  const std::string target = scene_detail::ReadableName(type.Target());
  if (auto external = reference.find("external"); external != reference.end()) {
    // The type check comes before the conversion, so -1 or 1.5 is refused. With two externals, 0
    // and 1 pass and 2 throws; with none set, every index throws.
    if (!external->is_number_unsigned() || external->get<std::size_t>() >= externals_.size())
      throw SceneError("the reference names no object");
    Object* object = externals_[external->get<std::size_t>()];
    if (!type.Accepts(*object)) throw SceneError(fmt::format("the object referred to is not a {}", target));
    return object;
  }
  const Json& idJson = reference.at("$ref");
  if (!idJson.is_string()) throw SceneError("\"$ref\" is not an object id");
  const std::string& id = idJson.get_ref<const std::string&>();
  auto found = byId_.find(id);
  if (found == byId_.end()) throw SceneError(fmt::format("no object with id \"{}\" in the file", id));
  GameObject& object = *found->second;

  if (auto tagIt = reference.find("component"); tagIt != reference.end()) {
    if (!tagIt->is_string()) throw SceneError("\"component\" is not a type tag");
    const std::string& tag = tagIt->get_ref<const std::string&>();
    const ComponentRegistry::Entry* entry = ComponentRegistry::Find(tag);
    if (!entry) throw SceneError(fmt::format("unknown component type \"{}\"", tag));
    // The first component that matches the tag decides: if the field cannot hold it, this throws
    // instead of trying a later one.
    for (const auto& component : object.Components())
      if (entry->isA(*component)) {
        if (!type.Accepts(*component))
          throw SceneError(fmt::format("the component \"{}\" of object \"{}\" is not a {}", tag, id, target));
        return component.get();
      }
    throw SceneError(fmt::format("object \"{}\" has no component \"{}\"", id, tag));
  }
  // Without a component tag the object itself is tried first, then its components in order, so of
  // two acceptable components the earlier one is taken.
  if (type.Accepts(object)) return &object;
  for (const auto& component : object.Components())
    if (type.Accepts(*component)) return component.get();
  throw SceneError(fmt::format("object \"{}\" has no {} to refer to", id, target));
}

std::shared_ptr<void> ObjectTreeBuilder::ResolveAsset(const std::string& path, const ClassDesc& cls) {
  return Assets::LoadObject(path, cls);
}

void ObjectTreeBuilder::Activate() {
  // Children take their flags first, while every root is still off, so that nothing wakes yet;
  // then the roots switch on and each tree wakes as a whole. A component that switches a child
  // off while it wakes (a weapon choosing its collider group) is not undone by the file's flag.
  std::vector<Ref<GameObject>> objects(objects_.begin(), objects_.end());
  for (const bool roots : {false, true})
    for (std::size_t i = 0; i < objects.size(); ++i) {
      GameObject* object = objects[i].Get();
      // Waking one object can run code that destroys another further down the list, so each is
      // looked up again through its Ref. Objects marked inactive simply stay as Build left them.
      if (!object || object->IsDestroyPending() || !doc_.objects[i].active) continue;
      // In the first pass roots is false, so an object with a parent goes on and a root is
      // skipped; the second pass reverses that.
      if (doc_.objects[i].parent.empty() != roots) continue;
      try {
        object->SetActive(true);
      } catch (const std::exception& e) {
        Log::Error("Exception in component on '{}': {}", object->Name(), e.what());
      }
    }
}

void ObjectTreeBuilder::DestroyAll() {
  if (!Engine::Exists()) return;
  for (GameObject* object : objects_) Engine::Current().Destroy(*object);
}

}  // namespace platform
