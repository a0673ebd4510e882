// SPDX-License-Identifier: MIT
#include "platform/Sprites.h"
#include "ui/UI/Windows/Settings/SettingsWidgetView.h"
#include "ui/UI/Windows/Settings/SettingsWindowView.h"

namespace UI::Windows::Settings {
namespace {

// Drives the two looks of the settings modal behind one view interface. Awake turns button clicks
// and toggle changes into the view's own events; the owner answers them by changing the stored
// settings and calling UpdateData, so neither view flips a switch itself. UpdateConfig decides
// which controls are visible, UpdateData what state they show. References that are not set are
// skipped, so a layout may lack a control.
void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (auto* o = object.Get()) o->SetActive(active);
}
template <class C>
void SetActive(const platform::Ref<C>& component, bool active) {
  if (auto* c = component.Get()) c->GetGameObject().SetActive(active);
}

// Takes the icon at index 0 for off and 1 for on. A list too short for the index leaves the
// current picture in place, while a null entry is assigned and clears it.
void ShowIcon(const platform::Ref<platform::Button>& button,
              const std::vector<std::shared_ptr<platform::Sprite>>& icons, bool on) {
  auto* b = button.Get();
  if (!b) return;
  // The target graphic comes first because the picture may sit on another object. The cast gives
  // null when it is unset or not an Image, and then an Image on the button's own object is used.
  auto* image = dynamic_cast<platform::Image*>(b->targetGraphic.Get());
  if (!image) image = b->GetGameObject().GetComponent<platform::Image>();
  const std::size_t index = on ? 1 : 0;
  if (image && index < icons.size()) image->sprite = icons[index];
}

// Sprite lists are written as their asset paths; a path that cannot be loaded is logged by
// Sprites::Load and leaves a gap (no sprite) at its index.
std::vector<std::string> Paths(const std::vector<std::shared_ptr<platform::Sprite>>& sprites) {
  std::vector<std::string> paths;
  // A null sprite becomes an empty path instead of being dropped, so each index keeps its meaning:
  // with only the on icon set, the list is an empty entry followed by that icon's path.
  for (const auto& s : sprites) paths.push_back(s ? platform::Sprites::PathOf(*s) : std::string());
  return paths;
}
std::vector<std::shared_ptr<platform::Sprite>> Load(const std::vector<std::string>& paths) {
  std::vector<std::shared_ptr<platform::Sprite>> sprites;
  // The reverse of Paths: an empty entry gives a null sprite without a load, so later icons keep
  // their index.
  for (const auto& p : paths) sprites.push_back(p.empty() ? nullptr : platform::Sprites::Load(p));
  return sprites;
}

}  // namespace

// --- SettingsWindowView

void SettingsWindowView::Awake() {
  // Pairs each button with the event it raises. A new button needs a row here as well as entries
  // in SetViewInteractable and Describe.
  const std::pair<platform::Ref<platform::Button>*, platform::Event<>*> links[] = {
      {&buttonSound, &SoundsSwitch},
      {&buttonMusic, &MusicSwitch},
      {&buttonHaptic, &HapticsSwitch},
      {&rateUsButton, &RateUsClick},
      {&contactUsButton, &ContactUsClick},
      {&restorePurchasesButton, &RestorePurchaseClick},
      {&privacyPolicyButton, &PrivacyPolicyClick},
      {&closeButton, &CloseClick},
      {&restartLevelButton, &RestartLevelClick},
  };
  for (const auto& link : links)
    if (auto* b = link.first->Get()) {
      // Copied so that the lambda holds the event's address by value: links is local and gone once
      // Awake returns, while the lambda lives on in clicks_.
      platform::Event<>* raised = link.second;
      clicks_.push_back(b->onClick.SubscribeScoped([raised] { raised->Invoke(); }));
    }
}

// Ends the click lambdas, which point at this view's events, before those events are destroyed.
void SettingsWindowView::OnDestroy() { clicks_.clear(); }

std::string SettingsWindowView::BuildNumber() const {
  auto* label = buildNumberLabel.Get();
  return label ? label->text : std::string();
}

// The label is the only place the number is kept, so without one it is dropped and BuildNumber
// returns an empty string.
void SettingsWindowView::SetBuildNumber(const std::string& buildNumber) {
  if (auto* label = buildNumberLabel.Get()) label->text = buildNumber;
}

// Rate-us, contact and close are not touched here and keep the visibility the layout gives them.
void SettingsWindowView::UpdateConfig(const SettingsViewConfig& config) {
  SetActive(soundContainer, config.SoundTrigger);
  SetActive(musicContainer, config.MusicTrigger);
  SetActive(hapticContainer, config.HapticTrigger);
  SetActive(restorePurchasesButton, config.RestorePurchase());
  SetActive(restartLevelButton, config.IsPause);
  SetActive(privacyPolicyButton, config.ShowPrivacySettings);
}

void SettingsWindowView::UpdateData(const SettingsDataConfig& data) {
  ShowIcon(buttonSound, iconsSound, data.SoundEnabled);
  ShowIcon(buttonMusic, iconsMusic, data.MusicEnabled);
  ShowIcon(buttonHaptic, iconsHaptic, data.HapticEnabled);
  SetBuildNumber(data.BuildNumber);
}

platform::Task<void> SettingsWindowView::Show() { return BaseWindowView::Show(); }

platform::Task<void> SettingsWindowView::Hide() {
  // Goes inactive before the base Hide starts, so the window does not stay up until the returned
  // task ends.
  GetGameObject().SetActive(false);
  return BaseWindowView::Hide();
}

void SettingsWindowView::SetViewInteractable(bool isInteractable) {
  for (auto* button : {&buttonSound, &buttonMusic, &buttonHaptic, &rateUsButton, &contactUsButton,
                       &restorePurchasesButton, &privacyPolicyButton, &closeButton, &restartLevelButton})
    if (auto* b = button->Get()) b->SetInteractable(isInteractable);
}

void SettingsWindowView::Describe(platform::ClassBuilder<SettingsWindowView>& c) {
  c.Name("UI.Windows.Settings.SettingsWindowView", "Game");
  c.Field("buttonSound", &SettingsWindowView::buttonSound);
  c.Field("buttonMusic", &SettingsWindowView::buttonMusic);
  c.Field("buttonHaptic", &SettingsWindowView::buttonHaptic);
  c.Field("rateUsButton", &SettingsWindowView::rateUsButton);
  c.Field("contactUsButton", &SettingsWindowView::contactUsButton);
  c.Field("restorePurchasesButton", &SettingsWindowView::restorePurchasesButton);
  c.Field("privacyPolicyButton", &SettingsWindowView::privacyPolicyButton);
  c.Field("closeButton", &SettingsWindowView::closeButton);
  c.Field("restartLevelButton", &SettingsWindowView::restartLevelButton);
  c.Field("buildNumberLabel", &SettingsWindowView::buildNumberLabel);
  c.Field("soundContainer", &SettingsWindowView::soundContainer);
  c.Field("musicContainer", &SettingsWindowView::musicContainer);
  c.Field("hapticContainer", &SettingsWindowView::hapticContainer);
  // The icon lists are exposed as path strings through Paths and Load; setting one replaces the
  // whole list.
  c.Property(
      "iconsHaptic", [](const SettingsWindowView& v) { return Paths(v.iconsHaptic); },
      [](SettingsWindowView& v, const std::vector<std::string>& p) { v.iconsHaptic = Load(p); });
  c.Property(
      "iconsSound", [](const SettingsWindowView& v) { return Paths(v.iconsSound); },
      [](SettingsWindowView& v, const std::vector<std::string>& p) { v.iconsSound = Load(p); });
  c.Property(
      "iconsMusic", [](const SettingsWindowView& v) { return Paths(v.iconsMusic); },
      [](SettingsWindowView& v, const std::vector<std::string>& p) { v.iconsMusic = Load(p); });
}

// --- SettingsWidgetView

void SettingsWidgetView::Awake() {
  // The value carried by the event is ignored: it only reports a tap, and the handler negates the
  // stored flag, not the state on screen.
  if (auto* toggle = soundToggle.Get())
    listeners_.push_back(toggle->onValueChanged.SubscribeScoped([this](bool) { SoundsSwitch.Invoke(); }));
  if (auto* toggle = hapticToggle.Get())
    listeners_.push_back(toggle->onValueChanged.SubscribeScoped([this](bool) { HapticsSwitch.Invoke(); }));
  if (auto* button = closeButton.Get())
    listeners_.push_back(button->onClick.SubscribeScoped([this] { CloseClick.Invoke(); }));
}

void SettingsWidgetView::OnDestroy() { listeners_.clear(); }

// musicToggle is left as the layout has it, whatever MusicTrigger says.
void SettingsWidgetView::UpdateConfig(const SettingsViewConfig& config) {
  SetActive(soundToggle, config.SoundTrigger);
  SetActive(hapticToggle, config.HapticTrigger);
}

void SettingsWidgetView::UpdateData(const SettingsDataConfig& data) {
  // Shown without a change event: the event stands for a tap, and the switch handler that
  // answers a tap shows the stored data again.
  if (auto* toggle = soundToggle.Get()) toggle->SetIsOnWithoutNotify(data.SoundEnabled);
  if (auto* toggle = hapticToggle.Get()) toggle->SetIsOnWithoutNotify(data.HapticEnabled);
  SetBuildNumber(data.BuildNumber);
}

platform::Task<void> SettingsWidgetView::Show() { return BaseWindowView::Show(); }

platform::Task<void> SettingsWidgetView::Hide() {
  GetGameObject().SetActive(false);
  return BaseWindowView::Hide();
}

void SettingsWidgetView::SetViewInteractable(bool isInteractable) {
  if (auto* button = closeButton.Get()) button->SetInteractable(isInteractable);
}

void SettingsWidgetView::Describe(platform::ClassBuilder<SettingsWidgetView>& c) {
  c.Name("UI.Windows.Settings.SettingsWidgetView", "Game");
  c.Field("soundToggle", &SettingsWidgetView::soundToggle);
  c.Field("musicToggle", &SettingsWidgetView::musicToggle);
  c.Field("hapticToggle", &SettingsWidgetView::hapticToggle);
  c.Field("closeButton", &SettingsWidgetView::closeButton);
}

}  // namespace UI::Windows::Settings
