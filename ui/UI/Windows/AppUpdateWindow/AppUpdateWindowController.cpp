// SPDX-License-Identifier: MIT
#include "ui/UI/Windows/AppUpdateWindow/AppUpdateWindowController.h"

#include "platform/Log.h"
#include "platform/Sdk.h"

namespace UI::Windows::AppUpdateWindow {

// Carries a tap from the button to the store page in two steps: the view passes the click on as
// UpdateApplication, and the controller answers that event by opening the address. Both
// subscriptions capture this, so each class drops its own when it is torn down.
void AppUpdateWindowView::Awake() {
  if (auto* button = updateButton.Get())
    click_ = button->onClick.SubscribeScoped([this] { UpdateApplication.Invoke(); });
}

void AppUpdateWindowView::OnDestroy() { click_.Reset(); }

void AppUpdateWindowView::Describe(platform::ClassBuilder<AppUpdateWindowView>& c) {
  c.Name("UI.Windows.AppUpdateWindow.AppUpdateWindowView", "Game");
  c.Field("updateButton", &AppUpdateWindowView::updateButton);
}

void AppUpdateWindowController::DoInitialize() {
  if (auto* view = WindowView.Get())
    updateApplication_ = view->UpdateApplication.SubscribeScoped([this] { OnUpdateApplication(); });
}

void AppUpdateWindowController::DoDispose() { updateApplication_.Reset(); }

void AppUpdateWindowController::OnUpdateApplication() {
  // The address is read at each tap, and an empty one never reaches the opener.
  const std::string& url = versionComparerSettings.GetStoreUrl();
  if (url.empty()) {
    platform::Log::Error("App update: no store page is set in AppVersionComparerSettings");
    return;
  }
  platform::Sdk::UrlOpener().OpenURL(url);
}

}  // namespace UI::Windows::AppUpdateWindow
