// SPDX-License-Identifier: MIT
// The consent windows' on/off switch: a knob that sits at one end of a pill-shaped track or the
// other, and a track that takes the on or the off sprite. Each time it is enabled it measures
// its ends from its own rectangle: the knob's centre goes (width - height) / 2 to the right of
// the middle when on and as far to the left when off, at the knob's current height. On its
// first frame it applies the state set in its template and raises onValueChanged once with it,
// so a listener sees the starting state; after that every click (while usable) flips it, and
// every SetIsOn raises the event, changed or not. The knob jumps; it does not animate.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "platform/Event.h"
#include "platform/EventSystem.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Selectable.h"
#include "platform/Sprite.h"
#include "platform/TypeOf.h"

namespace GDPR {

class CustomToggle : public platform::Selectable, public platform::IPointerClickHandler {
 public:
  /// Its own rectangle (the track); its object's RectTransform when not set.
  platform::Ref<platform::RectTransform> rectTransform;
  /// The sliding knob.
  platform::Ref<platform::Image> checkMark;
  /// The track.
  platform::Ref<platform::Image> background;
  std::shared_ptr<platform::Sprite> enabledSprite;
  std::shared_ptr<platform::Sprite> disabledSprite;
  /// How far either end lies from the middle; measured when enabled.
  float targetPosition = 0.f;
  glm::vec2 enabledPosition{0.f};
  glm::vec2 disabledPosition{0.f};
  /// The state; set in the template.
  bool isOn = false;
  platform::Event<bool> onValueChanged;

  bool IsOn() const { return isOn; }
  /// Stores the value, raises onValueChanged with it, then shows it.
  void SetIsOn(bool value);
  /// Shows a state: the knob at its end and the track's sprite of that state.
  void SetValue(bool on);

  /// A click while usable: SetIsOn(!isOn).
  void OnPointerClick(const platform::PointerEventData& eventData) override;

  static void Describe(platform::ClassBuilder<CustomToggle>& c);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  platform::RectTransform* OwnRect() const;
};

}  // namespace GDPR
