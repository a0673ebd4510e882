// SPDX-License-Identifier: MIT
// The view templates of every window, by view type: a settings asset
// ("Resources/UI/WindowsViewContainer.json"), authored as a list of {"view": the view's type
// name, "template": the template's resource path}. Initialize keys them by type, first one
// winning.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/TypeOf.h"

namespace UI::Windows::WindowsController {

class WindowsViewContainer {
 public:
  static constexpr const char* MenuName = "UI/Windows View Container";
  static constexpr const char* ResourcePath = "UI/WindowsViewContainer";

  struct ViewTemplate {
    /// The exact type name of the view component on the template's root
    /// ("UI.MainScreen.MainScreenWindowView").
    std::string view;
    /// The template's resource path ("UI/Windows/MainScreenWindow").
    std::string templatePath;
    static void Describe(platform::ClassBuilder<ViewTemplate>& c);
  };

  std::vector<ViewTemplate> appViews;

  /// Rebuilds `views` from appViews; a second template of a type already present is skipped
  /// with the error "Windows container already has view with type : {0}".
  virtual void Initialize();
  virtual ~WindowsViewContainer() = default;

  /// The template path of exactly this view type (its described name); logs "Windows container
  /// does not contain view with type : {0}" and answers empty when there is none.
  std::string GetView(const std::string& viewTypeName) const;
  template <class T>
  std::string GetView() const {
    return GetView(platform::ClassOf<T>().Tag());
  }

  static void Describe(platform::ClassBuilder<WindowsViewContainer>& c);

 private:
  std::map<std::string, std::string> views_;
};

}  // namespace UI::Windows::WindowsController
