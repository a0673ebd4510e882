// SPDX-License-Identifier: MIT
// Makes window controllers through the container: the container builds the controller type
// (its constructor arguments resolved, its injection methods run: the view is made and the
// controller initialised). Types are learnt from the window system's typed calls
// (ShowWindow<T>), so a type the factory was never taught is not a window controller.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include "platform/DiContainer.h"
#include "ui/UI/Screens/Base/IWindowController.h"

namespace UI::Windows::Factories {

class WindowControllersFactory {
 public:
  using InjectCtor = platform::Ctor<platform::DiContainer&>;
  explicit WindowControllersFactory(platform::DiContainer& container) : container_(container) {}

  template <class T>
  void Register() {
    static_assert(std::is_base_of_v<Screens::Base::IWindowController, T>,
                  "a window controller implements IWindowController");
    makers_.try_emplace(std::type_index(typeid(T)), [](platform::DiContainer& c) {
      return std::unique_ptr<Screens::Base::IWindowController>(c.Instantiate<T>());
    });
  }
  bool Knows(std::type_index windowType) const { return makers_.contains(windowType); }
  /// Throws std::invalid_argument for a type it was not taught; the container's exception when
  /// the controller cannot be made.
  std::unique_ptr<Screens::Base::IWindowController> Create(std::type_index windowType);

 private:
  platform::DiContainer& container_;
  std::map<std::type_index, std::function<std::unique_ptr<Screens::Base::IWindowController>(platform::DiContainer&)>>
      makers_;
};

}  // namespace UI::Windows::Factories
