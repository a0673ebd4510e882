// SPDX-License-Identifier: MIT
// A pool of reusable objects made with injection. Spawn takes a free item (making more when
// none is free, as the settings allow); Despawn gives it back. Component items live on scene
// objects that are switched off while the item is in the pool.
//
//   class RowPool : public platform::MemoryPool<AchievementRow> {
//    public:
//     using MemoryPool::MemoryPool;
//    protected:
//     void OnDespawned(AchievementRow& row) override { row.Clear(); }
//   };
//   Container().BindMemoryPool<RowPool>({.InitialSize = 15, .TemplatePath = "AchievementItem",
//                                        .GroupName = "ObjectPool"});
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "platform/DiContainer.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace platform {

enum class PoolExpandMethod {
  OneAtATime,  // one new item when none is free
  Double,      // as many new items as the pool holds (at least one)
  Disabled,    // no new items after the initial ones: Spawn throws when none is free
};

template <class T>
struct MemoryPoolSettings {
  /// Items made when the pool is made.
  int InitialSize = 0;
  /// The pool never holds more items than this.
  int MaxSize = std::numeric_limits<int>::max();
  PoolExpandMethod ExpandMethod = PoolExpandMethod::OneAtATime;
  /// Component items: made from this resource template (else on a new object named after T).
  std::string TemplatePath{};
  /// Component items: kept under a scene object of this name, made when needed (else at the root).
  std::string GroupName{};
  /// Called once for each new item, after its injection.
  std::function<void(T&)> OnCreated{};
  /// Reset callbacks: when an item leaves the pool and when it comes back.
  std::function<void(T&)> OnSpawned{};
  std::function<void(T&)> OnDespawned{};
};

template <class T>
class MemoryPool {
 public:
  using Item = T;
  using Settings = MemoryPoolSettings<T>;

  explicit MemoryPool(DiContainer& container, Settings settings = {})
      : container_(&container), settings_(std::move(settings)) {
    if (settings_.InitialSize > 0) Expand(std::min(settings_.InitialSize, settings_.MaxSize));
  }
  virtual ~MemoryPool() {
    if constexpr (kComponents) {
      if (!Engine::Exists()) return;
      for (auto& e : entries_)
        if (Object* o = e->root.Get()) Engine::Current().Destroy(*o);
      if (Object* g = group_.Get()) Engine::Current().Destroy(*g);
    }
  }
  MemoryPool(const MemoryPool&) = delete;
  MemoryPool& operator=(const MemoryPool&) = delete;

  /// A free item, made ready by OnSpawned. Throws DiException when none is free and the pool
  /// may not grow.
  T& Spawn() {
    Entry* entry = TakeFree();
    if (!entry) {
      Grow();
      entry = TakeFree();
    }
    entry->active = true;
    if constexpr (kComponents) entry->item->GetGameObject().SetActive(true);
    OnSpawned(*entry->item);
    return *entry->item;
  }

  /// Gives an item back; throws DiException when it is not an item of this pool in use.
  void Despawn(T& item) {
    auto it = byItem_.find(&item);
    if (it == byItem_.end())
      throw DiException(fmt::format("MemoryPool<{}>: the item does not belong to this pool", detail::TypeName<T>()));
    Entry& entry = *it->second;
    if (!entry.active)
      throw DiException(fmt::format("MemoryPool<{}>: the item is in the pool already", detail::TypeName<T>()));
    OnDespawned(item);
    entry.active = false;
    if constexpr (kComponents) item.GetGameObject().SetActive(false);
    free_.push_back(&entry);
  }

  /// Makes `count` more free items (up to MaxSize).
  void Expand(int count) {
    for (int i = 0; i < count && NumTotal() < settings_.MaxSize; ++i) free_.push_back(&Make());
  }

  int NumTotal() const { return static_cast<int>(entries_.size()); }
  int NumActive() const { return NumTotal() - NumInactive(); }
  int NumInactive() const { return static_cast<int>(free_.size()); }

 protected:
  virtual void OnSpawned(T& item) {
    if (settings_.OnSpawned) settings_.OnSpawned(item);
  }
  virtual void OnDespawned(T& item) {
    if (settings_.OnDespawned) settings_.OnDespawned(item);
  }
  const Settings& PoolSettings() const { return settings_; }

 private:
  static constexpr bool kComponents = std::is_base_of_v<Component, T>;
  struct Entry {
    std::unique_ptr<T> owned;  // plain items
    Ref<Object> root;          // component items: the object tree made for the item
    Ref<Object> handle;        // component items: the item itself
    T* item = nullptr;
    bool active = false;
  };

  Entry* TakeFree() {
    while (!free_.empty()) {
      Entry* e = free_.back();
      free_.pop_back();
      if constexpr (kComponents)
        if (!e->handle.IsValid()) {  // destroyed from outside: forget it
          Forget(*e);
          continue;
        }
      return e;
    }
    return nullptr;
  }

  void Grow() {
    const std::string& name = detail::TypeName<T>();
    if (settings_.ExpandMethod == PoolExpandMethod::Disabled)
      throw DiException(fmt::format("MemoryPool<{}> has no free item and may not grow", name));
    if (NumTotal() >= settings_.MaxSize)
      throw DiException(fmt::format("MemoryPool<{}> has reached its maximum size of {}", name, settings_.MaxSize));
    Expand(settings_.ExpandMethod == PoolExpandMethod::Double ? std::max(1, NumTotal()) : 1);
  }

  Entry& Make() {
    auto entry = std::make_unique<Entry>();
    if constexpr (kComponents) {
      T* item = nullptr;
      if (!settings_.TemplatePath.empty()) {
        item = &container_->template InstantiateTemplate<T>(settings_.TemplatePath);
        entry->root = &item->GetTransform().Root().GetGameObject();
      } else {
        GameObject& object = container_->ContextScene().CreateGameObject(detail::ShortTypeName(detail::TypeName<T>()));
        object.SetActive(false);
        item = &container_->template InstantiateComponent<T>(object);
        entry->root = &object;
      }
      GameObject& root = static_cast<GameObject&>(*entry->root.Get());
      if (!settings_.GroupName.empty()) root.GetTransform().SetParent(&Group().GetTransform(), false);
      item->GetGameObject().SetActive(false);
      entry->handle = item;
      entry->item = item;
    } else {
      entry->owned = container_->template Instantiate<T>();
      entry->item = entry->owned.get();
    }
    if (settings_.OnCreated) settings_.OnCreated(*entry->item);
    Entry& ref = *entry;
    byItem_[ref.item] = &ref;
    entries_.push_back(std::move(entry));
    return ref;
  }

  GameObject& Group() {
    if (auto* g = static_cast<GameObject*>(group_.Get())) return *g;
    GameObject& g = container_->ContextScene().CreateGameObject(settings_.GroupName);
    group_ = &g;
    return g;
  }

  void Forget(Entry& e) {
    byItem_.erase(e.item);
    std::erase_if(entries_, [&](auto& p) { return p.get() == &e; });
  }

  DiContainer* container_;
  Settings settings_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<Entry*> free_;  // the last given back is the first taken
  std::unordered_map<T*, Entry*> byItem_;
  Ref<Object> group_;
};

template <class TPool>
BindingBuilder<TPool> DiContainer::BindMemoryPool(typename TPool::Settings settings) {
  return Bind<TPool>()
      .FromMethod([settings = std::move(settings)](DiContainer& c) { return std::make_unique<TPool>(c, settings); })
      .AsSingle()
      .NonLazy();
}

}  // namespace platform
