// SPDX-License-Identifier: MIT
#include "platform/Selectable.h"

#include <algorithm>

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Transform.h"

namespace platform {

// Asked afresh at each click, so a change to the flag, the component or a canvas group above
// counts from the next click on.
bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::InteractableAt(*this);
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
  if (IsInteractable()) onClick.Invoke();
}

// Joining here switches no other toggle off, even when this one starts on.
void Toggle::Awake() {
  if (ToggleGroup* group = group_.Get()) group->RegisterToggle(*this);
}

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

// The new state is stored before anyone is told, so a listener that sets the same value again
// stops at the unchanged test instead of looping.
void Toggle::Set(bool on, bool notify) {
  const bool changed = on != isOn_;
  isOn_ = on;
  ShowGraphic();  // also when unchanged: the graphic may have been given since
  if (!changed) return;
  // The group goes first: when B is switched on while A is on, A turns off and fires its event
  // before B's listeners hear of B.
  if (on)
    if (ToggleGroup* group = group_.Get()) group->NotifyToggleOn(*this, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  Graphic* shown = graphic.Get();
  if (!shown) return;
  // A graphic on the toggle's own object (or above it) is switched by its enabled flag, so that
  // the toggle does not switch itself off with it.
  if (GetTransform().IsChildOf(shown->GetTransform()) || &shown->GetGameObject() == &GetGameObject())
    shown->SetEnabled(isOn_);
  else
    shown->GetGameObject().SetActive(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  ToggleGroup* old = group_.Get();
  if (old == group) return;
  if (old) old->UnregisterToggle(*this);
  group_ = group;
  if (group) {
    // A toggle that is already on takes over in its new group: the others there are switched off,
    // with their events.
    group->RegisterToggle(*this);
    if (isOn_) group->NotifyToggleOn(*this, true);
  }
}

void Toggle::OnPointerClick(const PointerEventData& /*eventData*/) {
  if (!IsInteractable()) return;
  // Without allowSwitchOff, a click cannot turn off the group's last toggle that is on. Only
  // clicks are held to this; SetIsOn(false) still works.
  if (isOn_)
    if (const ToggleGroup* group = group_.Get(); group && !group->allowSwitchOff && !group->AnyOtherOn(*this)) return;
  SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(*this);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  Prune();
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(&toggle)) == toggles_.end())
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  std::erase(toggles_, Ref<Toggle>(&toggle));
  Prune();
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) { NotifyToggleOn(toggle, true); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  Prune();
  // Works on a copy because listeners run by SetIsOn may register or unregister toggles, which
  // would invalidate an iteration over toggles_.
  const std::vector<Ref<Toggle>> toggles = toggles_;
  for (const Ref<Toggle>& ref : toggles) {
    Toggle* other = ref.Get();
    if (!other || other == &toggle) continue;
    if (notify)
      other->SetIsOn(false);
    else
      other->SetIsOnWithoutNotify(false);
  }
}

// Being const it cannot prune, so dead references are skipped by the test on `t`.
bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
  return std::any_of(toggles_.begin(), toggles_.end(),
                     [&](const Ref<Toggle>& t) { return t && t.Get() != &toggle && t->IsOn(); });
}

void ToggleGroup::Prune() {
  // Validity is tested first, as a dead reference must not be dereferenced.
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t.IsValid() || t->IsDestroyPending(); });
}

}  // namespace platform
