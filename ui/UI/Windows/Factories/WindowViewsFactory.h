// SPDX-License-Identifier: MIT
// Makes a window's view: the template of its exact type from the view container, instantiated
// through the container (every component of it injected), initialised, deactivated, and placed
// under the views root stretched over it (anchored position and size delta 0, scale 1).
#pragma once

#include <stdexcept>
#include <string>

#include "platform/DiContainer.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "ui/UI/Screens/Base/BaseWindowView.h"
#include "ui/UI/Windows/WindowsController/WindowsViewContainer.h"

namespace UI::Windows::Factories {

class WindowViewsFactory {
 public:
  WindowViewsFactory(platform::DiContainer& container, WindowsController::WindowsViewContainer& windowsViewContainer,
                     platform::Ref<platform::RectTransform> viewsRoot);

  /// Throws std::runtime_error when the container has no template of that type or the
  /// template's root has no T.
  template <class T>
  T& CreateView() {
    static_assert(std::is_base_of_v<Screens::Base::BaseWindowView, T>, "a window view derives from BaseWindowView");
    const std::string path = windowsViewContainer_.GetView<T>();
    if (path.empty()) throw std::runtime_error("No view template for " + platform::ClassOf<T>().Tag());
    T& view = container_.InstantiateTemplate<T>(path);
    Place(view);
    return view;
  }

 private:
  void Place(Screens::Base::BaseWindowView& view);

  platform::DiContainer& container_;
  WindowsController::WindowsViewContainer& windowsViewContainer_;
  platform::Ref<platform::RectTransform> viewsRoot_;
};

}  // namespace UI::Windows::Factories
