// SPDX-License-Identifier: MIT
// The main screen's model: whether its settings panel is open (kept for the screen; nothing
// reads or writes it). One shared instance in the interface scene.
#pragma once

namespace UI::MainScreen {

class MainScreenWindowModel {
 public:
  bool IsSettingsPanelOpen() const { return isSettingsPanelOpen_; }
  void SetIsSettingsPanelOpen(bool value) { isSettingsPanelOpen_ = value; }

 private:
  bool isSettingsPanelOpen_ = false;
};

}  // namespace UI::MainScreen
