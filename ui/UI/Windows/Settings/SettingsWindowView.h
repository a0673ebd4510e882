// SPDX-License-Identifier: MIT
// The full settings window: a button per switch whose icon shows the stored state, the support
// mail, rate-us, restore-purchase and privacy buttons, close, restart (only when opened from the
// game screen) and the build number. It covers the whole screen with a raycast-target
// background, so no touch under it reaches the game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/Sprite.h"
#include "platform/TypeOf.h"
#include "ui/UI/Screens/Base/BaseWindowView.h"
#include "ui/UI/Windows/Settings/ISettingsView.h"

namespace UI::Windows::Settings {

class SettingsWindowView : public Screens::Base::BaseWindowView, public ISettingsView {
 public:
  platform::Ref<platform::Button> buttonSound;
  platform::Ref<platform::Button> buttonMusic;
  platform::Ref<platform::Button> buttonHaptic;
  platform::Ref<platform::Button> rateUsButton;
  platform::Ref<platform::Button> contactUsButton;
  platform::Ref<platform::Button> restorePurchasesButton;
  platform::Ref<platform::Button> privacyPolicyButton;
  platform::Ref<platform::Button> closeButton;
  platform::Ref<platform::Button> restartLevelButton;
  platform::Ref<platform::Text> buildNumberLabel;
  platform::Ref<platform::GameObject> soundContainer;
  platform::Ref<platform::GameObject> musicContainer;
  platform::Ref<platform::GameObject> hapticContainer;
  /// Index 0: off, 1: on.
  std::vector<std::shared_ptr<platform::Sprite>> iconsHaptic;
  std::vector<std::shared_ptr<platform::Sprite>> iconsSound;
  std::vector<std::shared_ptr<platform::Sprite>> iconsMusic;

  /// The text of the build number label.
  std::string BuildNumber() const;
  void SetBuildNumber(const std::string& buildNumber) override;
  /// The switches' containers as the config says; restore-purchase always hidden; restart as
  /// IsPause; privacy as ShowPrivacySettings.
  void UpdateConfig(const SettingsViewConfig& config) override;
  /// Each switch button's image takes its icon of the state; the label takes the build number.
  void UpdateData(const SettingsDataConfig& data) override;
  platform::Task<void> Show() override;
  /// Inactive at once, then the base Hide.
  platform::Task<void> Hide() override;
  /// Locks and unlocks every button.
  void SetViewInteractable(bool isInteractable) override;
  platform::Button* BackButton() override { return closeButton.Get(); }

  static void Describe(platform::ClassBuilder<SettingsWindowView>& c);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::ScopedSubscription> clicks_;
};

}  // namespace UI::Windows::Settings
