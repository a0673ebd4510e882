// SPDX-License-Identifier: MIT
// The debug level panel of the interface scene: an open button (shown while the main screen's
// view is enabled), a panel with one button per level of the level list in play and a close
// button. A level button's click raises OnDebugBtnClicked with its level index.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/Transform.h"
#include "platform/TypeOf.h"
#include "ui/UI/Widget/DebugWindget/DebugButton.h"

namespace UI::Widget::DebugWindget {

class DebugWidgetView : public platform::Component {
 public:
  /// The level panel (closed as authored).
  platform::Ref<platform::GameObject> rootObject;
  platform::Ref<platform::Button> showBtn;
  platform::Ref<platform::Button> hideBtn;
  /// The parent of the level buttons.
  platform::Ref<platform::Transform> buttonsContainer;
  /// The level button's object template ("UI/DebugLevelButton").
  std::string debugBtnTemplate;
  std::vector<platform::Ref<DebugButton>> debugButtons;

  platform::Event<int> OnDebugBtnClicked;
  platform::Event<> OnShowClicked;
  platform::Event<> OnHideClicked;

  /// Whether the open button is shown; hiding it also closes the panel.
  bool IsActive() const;
  void SetIsActive(bool value);

  /// Replaces the level buttons with `levelsCount` new ones, for the indices 0 … count - 1.
  void GenerateLevelButtons(int levelsCount);
  /// Opens and closes the panel.
  void Show();
  void Hide();

  static void Describe(platform::ClassBuilder<DebugWidgetView>& c);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::ScopedSubscription showClick_;
  platform::ScopedSubscription hideClick_;
  std::vector<platform::ScopedSubscription> levelClicks_;
};

}  // namespace UI::Widget::DebugWindget
