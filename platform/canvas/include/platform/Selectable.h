// SPDX-License-Identifier: MIT
// The interface's controls. A Selectable is usable when it is interactable, enabled and active,
// and no canvas group above switches interaction off. Button raises onClick on a click while
// usable. Toggle flips isOn on a click while usable, raising onValueChanged when the value
// changes; in a ToggleGroup, switching one on switches the group's others off.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventSystem.h"
#include "platform/Object.h"

namespace platform {

class Graphic;
class ToggleGroup;

class Selectable : public Component {
 public:
  /// The graphic drawn as the control (tinted grey by the renderer while not usable).
  Ref<Graphic> targetGraphic;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  /// Interactable, enabled and active in the hierarchy, and allowed by the canvas groups above.
  bool IsInteractable() const;

 private:
  bool interactable_ = true;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(const PointerEventData& eventData) override;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  /// Shown while the toggle is on (set active / inactive).
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  /// Raises onValueChanged when the value changes; in a group, switches the others off.
  void SetIsOn(bool on);
  /// The same without raising onValueChanged.
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* Group() const { return group_.Get(); }
  /// Leaves the old group and joins `group` (null: none).
  void SetGroup(ToggleGroup* group);

  /// Flips isOn while usable; a toggle that is on stays on when its group allows no switching
  /// off and no other toggle of the group is on.
  void OnPointerClick(const PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
 public:
  /// With false, the last toggle that is on cannot be switched off by a click.
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  /// Switches every other registered toggle off (raising their events).
  void NotifyToggleOn(Toggle& toggle);
  /// The same, raising their events only with `notify`.
  void NotifyToggleOn(Toggle& toggle, bool notify);
  bool AnyTogglesOn() const;
  bool AnyOtherOn(const Toggle& toggle) const;
  const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }

 private:
  void Prune();
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace platform
