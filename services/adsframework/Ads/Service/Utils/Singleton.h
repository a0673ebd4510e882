// SPDX-License-Identifier: MIT
// A scene component found as the one instance of its type: the stored one while it lives, else
// the first active one in the loaded scenes, else a new object named after the type with the
// component added. Main thread, with an Engine.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace Ads::Service::Utils {

template <class T>
class Singleton : public platform::Component {
 public:
  static T& Instance() {
    if (T* stored = instance.Get(); stored != nullptr && !stored->IsDestroyPending()) return *stored;
    auto& engine = platform::Engine::Current();
    T* found = nullptr;
    for (auto* scene : engine.Scenes())
      if ((found = scene->template FindObjectOfType<T>()) != nullptr) break;
    if (found == nullptr) found = engine.PersistentScene().template FindObjectOfType<T>();
    if (found == nullptr) found = &engine.ActiveScene().CreateGameObject(TypeName()).template AddComponent<T>();
    instance = found;
    return *found;
  }

  /// The type's own name, without its namespaces ("MyAdsComponent").
  static std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    if (const auto template_start = name.find('<'); template_start != std::string::npos) name.resize(template_start);
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
  }

 protected:
  inline static platform::Ref<T> instance;
};

}  // namespace Ads::Service::Utils
