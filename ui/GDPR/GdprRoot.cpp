// SPDX-License-Identifier: MIT
#include "ui/GDPR/GdprRoot.h"

#include <exception>
#include <utility>

#include "platform/Engine.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "services/consent/GDPR/GdprInstance.h"

namespace GDPR {
namespace {

// Keeps the current host reachable through one static reference and builds the consent windows on
// demand. Both windows take the same path: the registered controller, the links settings, a window
// from MakeWindow, its view component, and then a window controller that is initialized at once. A
// step that yields nothing ends the attempt. Routines started through StartAsync are counted apart
// from this, in a counter that can outlive the component.
platform::Ref<GdprRoot>& TheInstance() {
  static platform::Ref<GdprRoot> instance;
  return instance;
}

}  // namespace

GdprRoot::~GdprRoot() = default;

GdprRoot* GdprRoot::Instance() { return TheInstance().Get(); }

std::shared_ptr<GdprController> GdprRoot::GdprInstance() { return GDPR::GdprInstance::Get(); }

void GdprRoot::Start() {
  // A host that starts later replaces an earlier one as the published instance.
  TheInstance() = this;
  platform::Engine::Current().DontDestroyOnLoad(GetGameObject());
}

void GdprRoot::OnDestroy() {
  // Only the published host withdraws itself: if A started and then B, destroying A leaves B in
  // place.
  if (TheInstance().Get() == this) TheInstance() = nullptr;
  gdprInterfaceController_.reset();
  privacySettingsWindowController_.reset();
}

bool GdprRoot::DialogShown() const {
  const auto controller = GdprInstance();
  return controller && controller->DialogShown();
}

// Asks the controller registered at the moment of the call, not the one a window was made for, so
// the answer can change when the registration does.
bool GdprRoot::AcceptPrivacyPolicy() const {
  const auto controller = GdprInstance();
  return controller && controller->IsPrivacyPolicyAccepted();
}

bool GdprRoot::GdprSettingButtonAvailable() const { return DialogShown() && AcceptPrivacyPolicy(); }

void GdprRoot::StartAsync(Routine routine) {
  if (!routine) return;
  if (IsDestroyPending()) {
    platform::Log::Warning("GdprRoot: a routine started while the consent host is going is not run");
    return;
  }
  // The completion callback holds this shared counter instead of the component, because a routine
  // may end after the component has been destroyed.
  auto running = running_;
  // Counted before the routine starts, so its first step already sees itself in RunningRoutines
  // and no decrement can come before its increment. The count is unsigned and would wrap below
  // zero.
  ++*running;
  try {
    platform::Task<void> task = routine();
    task.OnCompleted([running, kept = std::move(routine)] { --*running; });
    platform::Forget(task);
  } catch (const std::exception& e) {
    // A routine that throws before handing back a task has no completion callback to lower the
    // count, so it is lowered here.
    --*running;
    platform::Log::Error("GdprRoot: a routine failed to start: {}", e.what());
  }
}

// Turns both an unset reference and a failed read into null with a log line, so callers need one
// check and no exception handling.
std::shared_ptr<const GdprLinksSettings> GdprRoot::LinksSettings() const {
  try {
    if (auto settings = gdprLinksSettings.Shared()) return settings;
    platform::Log::Error("GdprRoot on '{}': no links settings are set", GetGameObject().Name());
  } catch (const std::exception& e) {
    platform::Log::Error("GdprRoot on '{}': the links settings cannot be read: {}", GetGameObject().Name(), e.what());
  }
  return nullptr;
}

// The canvas is checked before anything is instantiated, so a missing one leaves no stray window
// in the scene. The argument named what only words the log messages.
platform::GameObject* GdprRoot::MakeWindow(const std::string& templatePath, const char* what) {
  platform::Canvas* parent = canvas.Get();
  if (!parent) {
    platform::Log::Error("GdprRoot on '{}': no canvas to show the {} on", GetGameObject().Name(), what);
    return nullptr;
  }
  try {
    platform::GameObject& window = platform::Templates::Instantiate(templatePath, GetGameObject().GetScene());
    window.GetTransform().SetParent(&parent->GetTransform(), false);
    return &window;
  } catch (const std::exception& e) {
    platform::Log::Error("GdprRoot on '{}': cannot make the {} from '{}': {}", GetGameObject().Name(), what,
                         templatePath, e.what());
    return nullptr;
  }
}

platform::Task<void> GdprRoot::CheckGdpr() {
  // The coroutine's own shared pointer keeps the controller alive across the wait below, even if
  // the registration changes meanwhile.
  std::shared_ptr<GdprController> controller = GdprInstance();
  if (!controller) {
    platform::Log::Warning("GdprRoot: no consent controller is registered; there is no consent dialog to show");
    co_return;
  }
  // The component may be destroyed during the wait, after which this must not be used. The
  // reference is therefore tested right after resuming, before a member is touched.
  platform::Ref<GdprRoot> self(this);
  const bool show = co_await controller->GetGdprState();
  if (!self || !show) co_return;  // the host has gone, or no dialog is needed
  auto settings = LinksSettings();
  if (!settings) co_return;
  platform::GameObject* dialog = MakeWindow(gdprInterfaceViewReference, "consent dialog");
  if (!dialog) co_return;
  auto* view = dialog->GetComponent<GdprInterfaceView>();
  if (!view) {
    platform::Log::Error("GdprRoot: the template '{}' has no GdprInterfaceView", gdprInterfaceViewReference);
    // Without its view the window could not be driven or closed, so it is not left on the canvas.
    platform::Engine::Current().Destroy(*dialog);
    co_return;
  }
  // Stays empty when the limits are missing or unreadable. The dialog is still shown, with the age
  // placeholder removed from its text.
  std::string ageWord;
  try {
    if (const OfflineCountryLimitations* limits = offlineCountryLimitations.Get())
      ageWord = limits->GetWordFromAge(controller->Model().MinAge);
    else
      platform::Log::Error("GdprRoot: no offline country limits are set; the age stays out of the dialog");
  } catch (const std::exception& e) {
    platform::Log::Error("GdprRoot: the offline country limits cannot be read: {}", e.what());
  }
  gdprController_ = controller;
  gdprInterfaceController_ = std::make_unique<GdprInterfaceController>(*view, controller, settings);
  // Nothing is awaited between making the window and this call, so the dialog is wired up before
  // control returns to the frame loop.
  gdprInterfaceController_->Initialize(ageWord);
}

void GdprRoot::ShowPrivacySettings() {
  std::shared_ptr<GdprController> controller = GdprInstance();
  if (!controller) {
    platform::Log::Warning("GdprRoot: no consent controller is registered; there are no privacy settings to open");
    return;
  }
  // The window stays for the next opening while it was made for the controller registered now.
  if (privacySettingsWindowController_ && privacySettingView_ && settingsWindowGdprController_ == controller) {
    privacySettingsWindowController_->Show();
    return;
  }
  // Reached with an old window when another controller has been registered since. That window
  // edits the former controller's model, so it cannot be reused.
  if (PrivacySettingsWindowView* old = privacySettingView_.Get())
    platform::Engine::Current().Destroy(old->GetGameObject());
  // Cleared before the steps that may fail, so a failed attempt leaves no window controller and
  // the next call starts afresh.
  privacySettingsWindowController_.reset();
  auto settings = LinksSettings();
  if (!settings) return;
  platform::GameObject* window = MakeWindow(privacySettingsWindowViewReference, "privacy settings");
  if (!window) return;
  auto* view = window->GetComponent<PrivacySettingsWindowView>();
  if (!view) {
    platform::Log::Error("GdprRoot: the template '{}' has no PrivacySettingsWindowView",
                         privacySettingsWindowViewReference);
    platform::Engine::Current().Destroy(*window);
    return;
  }
  privacySettingView_ = view;
  // Stored before the window controller is made, because that one keeps a plain reference to this
  // controller's model. Replacing the former owner is possible here since the old window
  // controller was reset above.
  settingsWindowGdprController_ = controller;
  privacySettingsWindowController_ =
      std::make_unique<PrivacySettingsWindowController>(controller->Model(), settings, *view, canvas.Get());
  privacySettingsWindowController_->Initialize();
  privacySettingsWindowController_->Show();
}

void GdprRoot::Describe(platform::ClassBuilder<GdprRoot>& c) {
  // The type name and the keys below are what saved scenes are matched against, so they have to
  // stay stable when members are renamed.
  c.Name("GDPR.GdprRoot", "Game");
  c.Field("gdprLinksSettings", &GdprRoot::gdprLinksSettings);
  c.Field("offlineCountryLimitations", &GdprRoot::offlineCountryLimitations);
  c.Field("gdprInterfaceViewReference", &GdprRoot::gdprInterfaceViewReference);
  c.Field("privacySettingsWindowViewReference", &GdprRoot::privacySettingsWindowViewReference);
  c.Field("ownCanvasRef", &GdprRoot::ownCanvasRef);
  c.Field("eventSystemRef", &GdprRoot::eventSystemRef);
  c.Field("canvas", &GdprRoot::canvas);
}

}  // namespace GDPR
