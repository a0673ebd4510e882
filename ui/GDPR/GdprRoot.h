// SPDX-License-Identifier: MIT
// The scene component that hosts the consent windows under its canvas and runs the consent
// module's frame-stepped routines (the region request). At its start it becomes Instance and
// keeps its object across scene loads; that is all it does while no consent controller is
// registered (GdprInstance), as in this build.
//
// With a registered controller: CheckGdpr asks the controller whether the dialog must be shown
// and, when so, makes the dialog from its template under `canvas` and sets it up with the age
// word of the region's minimum age; ShowPrivacySettings opens the privacy-settings window (made
// from its template on first use, then shown again). DialogShown and AcceptPrivacyPolicy are the
// stored answers (false without a controller); the settings window offers its privacy button
// only when GdprSettingButtonAvailable. Main thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/AssetRef.h"
#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Task.h"
#include "platform/TypeOf.h"
#include "services/consent/GDPR/GdprController.h"
#include "services/consent/GDPR/GdprLinksSettings.h"
#include "services/consent/GDPR/IAsyncProcessor.h"
#include "services/consent/GDPR/OfflineCountryLimitations.h"
#include "ui/GDPR/GdprInterfaceController.h"
#include "ui/GDPR/PrivacySettingsWindowController.h"

namespace GDPR {

class GdprRoot : public platform::Component, public IAsyncProcessor {
 public:
  platform::AssetRef<GdprLinksSettings> gdprLinksSettings;
  platform::AssetRef<OfflineCountryLimitations> offlineCountryLimitations;
  /// Template paths ("UI/GDPR/GdprDialog") of the dialog and of the settings window.
  std::string gdprInterfaceViewReference;
  std::string privacySettingsWindowViewReference;
  platform::Ref<platform::GameObject> ownCanvasRef;
  /// Kept with the scene; the engine's event system needs no object.
  platform::Ref<platform::GameObject> eventSystemRef;
  /// The parent of both windows.
  platform::Ref<platform::Canvas> canvas;

  ~GdprRoot() override;

  /// The component that started last and still exists, or null.
  static GdprRoot* Instance();
  /// The registered consent controller (the services' registration), or null.
  static std::shared_ptr<GdprController> GdprInstance();

  /// Asks the registered controller whether the dialog must be shown, and shows it when so.
  /// Without a controller it logs and ends.
  platform::Task<void> CheckGdpr();
  /// Opens the privacy-settings window; without a controller it logs and does nothing.
  void ShowPrivacySettings();

  bool DialogShown() const;
  bool AcceptPrivacyPolicy() const;
  /// The dialog was shown and the policy accepted.
  bool GdprSettingButtonAvailable() const;

  /// Runs the routine at once; it goes on across frames. One started while the component is
  /// being destroyed is not run (logged).
  void StartAsync(Routine routine) override;
  /// Routines started and not yet ended.
  std::size_t RunningRoutines() const { return *running_; }

  /// The dialog's controller (null until CheckGdpr shows one) and the settings window's (null
  /// until first opened).
  GdprInterfaceController* InterfaceController() const { return gdprInterfaceController_.get(); }
  PrivacySettingsWindowController* SettingsWindowController() const { return privacySettingsWindowController_.get(); }

  static void Describe(platform::ClassBuilder<GdprRoot>& c);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::GameObject* MakeWindow(const std::string& templatePath, const char* what);
  std::shared_ptr<const GdprLinksSettings> LinksSettings() const;

  // Run-time state: the controllers the dialog and the settings window were made for (kept so
  // that their models live as long as the windows), and the windows' controllers.
  std::shared_ptr<GdprController> gdprController_;
  std::shared_ptr<GdprController> settingsWindowGdprController_;
  std::unique_ptr<GdprInterfaceController> gdprInterfaceController_;
  std::unique_ptr<PrivacySettingsWindowController> privacySettingsWindowController_;
  platform::Ref<PrivacySettingsWindowView> privacySettingView_;
  std::shared_ptr<std::size_t> running_ = std::make_shared<std::size_t>(0);
};

}  // namespace GDPR
