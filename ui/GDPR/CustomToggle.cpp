// SPDX-License-Identifier: MIT
#include "ui/GDPR/CustomToggle.h"

#include "platform/BuiltInComponents.h"
#include "platform/GameObject.h"
#include "platform/Sprites.h"

namespace GDPR {
// Slides a knob and swaps the track's sprite to show an on or off state. OnEnable works out the
// two knob positions from the size of OwnRect, and SetValue places the knob at one of them, so
// OnEnable has to come before Start shows the first state. Taps and Start both go through SetIsOn,
// which notifies listeners. OwnRect prefers the rectTransform set in the template and falls back
// to the one on this object.
platform::RectTransform* CustomToggle::OwnRect() const {
  if (auto* own = rectTransform.Get()) return own;
  return GetGameObject().GetComponent<platform::RectTransform>();
}

// Raises onValueChanged even when the value stays the same. Listeners run before the knob moves
// but already find the new isOn.
void CustomToggle::SetIsOn(bool value) {
  isOn = value;
  onValueChanged.Invoke(value);
  SetValue(value);
}

void CustomToggle::SetValue(bool on) {
  // Knob and track are handled separately, so one still follows the state when the other is not
  // set.
  if (auto* knob = checkMark.Get())
    if (auto* rect = knob->GetRectTransform()) rect->SetAnchoredPosition(on ? enabledPosition : disabledPosition);
  if (auto* track = background.Get()) track->sprite = on ? enabledSprite : disabledSprite;
}

void CustomToggle::OnEnable() {
  const platform::RectTransform* own = OwnRect();
  const platform::Image* knob = checkMark.Get();
  const platform::RectTransform* knobRect = knob ? knob->GetRectTransform() : nullptr;
  // The positions from the template then stay in force.
  if (!own || !knobRect) return;  // nothing to slide
  const glm::vec2 size = own->Size();
  // A track of 100 by 40 gives (100 - 40) / 2 = 30, so the knob rests at 30 or -30. A centred knob
  // 40 wide then just reaches the track's end at 50.
  targetPosition = (size.x - size.y) / 2.f;
  // The knob keeps its own height, so it moves only sideways.
  const float y = knobRect->AnchoredPosition().y;
  enabledPosition = {targetPosition, y};
  disabledPosition = {-targetPosition, y};
}

// Listeners subscribed by now are told the template's state without any tap.
void CustomToggle::Start() { SetIsOn(isOn); }

void CustomToggle::OnPointerClick(const platform::PointerEventData& /*eventData*/) {
  // Blocks taps only; SetIsOn called from code still changes the state.
  if (!IsInteractable()) return;
  SetIsOn(!isOn);
}

void CustomToggle::Describe(platform::ClassBuilder<CustomToggle>& c) {
  c.Name("GDPR.CustomToggle", "Game").Base<platform::Selectable>();
  c.Field("rectTransform", &CustomToggle::rectTransform);
  c.Field("checkMark", &CustomToggle::checkMark);
  c.Field("background", &CustomToggle::background);
  c.Property(
      "enabledSprite", [](const CustomToggle& t) { return platform::Sprites::PathOf(t.enabledSprite); },
      [](CustomToggle& t, const std::string& path) { t.enabledSprite = platform::Sprites::LoadOrNone(path); });
  c.Property(
      "disabledSprite", [](const CustomToggle& t) { return platform::Sprites::PathOf(t.disabledSprite); },
      [](CustomToggle& t, const std::string& path) { t.disabledSprite = platform::Sprites::LoadOrNone(path); });
  // These three are overwritten in OnEnable whenever both rectangles are found.
  c.Field("targetPosition", &CustomToggle::targetPosition);
  c.Field("enabledPosition", &CustomToggle::enabledPosition);
  c.Field("disabledPosition", &CustomToggle::disabledPosition);
  c.Field("isOn", &CustomToggle::isOn);
}

}  // namespace GDPR
