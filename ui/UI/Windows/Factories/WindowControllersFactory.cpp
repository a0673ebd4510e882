// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/Factories/WindowControllersFactory.h"

#include <stdexcept>
#include <string>

namespace UI::Windows::Factories {

// Finds the maker stored by Register under exactly this type and runs it on the container; a
// registered base or derived type does not count as a match.
std::unique_ptr<Screens::Base::IWindowController> WindowControllersFactory::Create(std::type_index windowType) {
  auto it = makers_.find(windowType);
  if (it == makers_.end())
    throw std::invalid_argument(std::string("No window controller is known for ") + windowType.name());
  return it->second(container_);
}

}  // namespace UI::Windows::Factories
