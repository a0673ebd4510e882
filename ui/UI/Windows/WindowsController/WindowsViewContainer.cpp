// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/WindowsController/WindowsViewContainer.h"

#include "platform/Log.h"

namespace UI::Windows::WindowsController {

// Has to run before GetView, which searches only views_ and never reads appViews; until then each
// lookup logs an error and returns empty.
void WindowsViewContainer::Initialize() {
  // Without this, a repeated call would report every unchanged entry as a duplicate and keep its
  // old path.
  views_.clear();
  for (const auto& entry : appViews) {
    if (entry.view.empty() || entry.templatePath.empty()) {
      platform::Log::Error("Windows container has an entry without a view type or template; it is skipped");
      continue;
    }
    // emplace leaves an existing key untouched: given A with p1, then A with p2, GetView("A")
    // returns p1.
    if (!views_.emplace(entry.view, entry.templatePath).second)
      platform::Log::Error("Windows container already has view with type : {}", entry.view);
  }
}

std::string WindowsViewContainer::GetView(const std::string& viewTypeName) const {
  auto it = views_.find(viewTypeName);
  if (it != views_.end()) return it->second;
  platform::Log::Error("Windows container does not contain view with type : {}", viewTypeName);
  // Initialize drops blank templates, so an empty result can only mean the type was not found.
  return {};
}

void WindowsViewContainer::ViewTemplate::Describe(platform::ClassBuilder<ViewTemplate>& c) {
  c.Name("UI.Windows.WindowsController.WindowsViewContainer.ViewTemplate", "Game");
  c.Field("view", &ViewTemplate::view);
  // The key differs from the member name because "template" is a reserved word in C++.
  c.Field("template", &ViewTemplate::templatePath);
}

void WindowsViewContainer::Describe(platform::ClassBuilder<WindowsViewContainer>& c) {
  c.Name("UI.Windows.WindowsController.WindowsViewContainer", "Game");
  c.Field("appViews", &WindowsViewContainer::appViews);
}

}  // namespace UI::Windows::WindowsController
