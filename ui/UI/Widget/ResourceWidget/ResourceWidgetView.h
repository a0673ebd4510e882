// SPDX-License-Identifier: MIT
// A resource counter on screen: a label with the count as a whole number, an icon (part of the
// view; no code writes it) and an animator whose "Bounce" trigger makes the label jump.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/TypeOf.h"
#include "ui/UI/Widget/ResourceWidgetData.h"

namespace UI::Widget::ResourceWidget {

class ResourceWidgetView : public platform::Component {
 public:
  static constexpr const char* kBounceTrigger = "Bounce";

  // ---- Set in the template ------------------------------------------------------------------
  platform::Ref<platform::Text> label;
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Animator> animator;

  /// UpdateView(data.Count); the data's icon is not applied.
  void Draw(const ResourceWidgetData& data);
  /// The label shows the count rounded to a whole number, halves away from zero ("{0:0}").
  void UpdateView(double count);
  /// Sets the animator's "Bounce" trigger.
  void Bounce();
  /// The label's world position (screen pixels under the canvas); the widget's own when the
  /// label is missing.
  glm::vec3 LabelPosition() const;

  /// The count as the label shows it: 12.5 -> "13", 1049.4 -> "1049".
  static std::string FormatCount(double count);

  static void Describe(platform::ClassBuilder<ResourceWidgetView>& c);
};

}  // namespace UI::Widget::ResourceWidget
