// SPDX-License-Identifier: MIT
#include "ui/UI/Widget/ResourceWidget/ResourceWidgetView.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/Transform.h"

namespace UI::Widget::ResourceWidget {

// Shows a resource count as text and triggers the bounce animation. Draw hands the count to
// UpdateView, which writes the text made by FormatCount. NaN and infinite counts become "0", and
// so does -0.4, which rounds to a negative zero and would otherwise print as "-0".
std::string ResourceWidgetView::FormatCount(double count) {
  if (!std::isfinite(count)) return "0";
  // std::round takes halves away from zero; adding 0 turns a negative zero into a plain one.
  return fmt::format("{:.0f}", std::round(count) + 0.0);
}

void ResourceWidgetView::Draw(const ResourceWidgetData& data) { UpdateView(data.Count); }

void ResourceWidgetView::UpdateView(double count) {
  platform::Text* text = label.Get();
  if (!text) {
    // Logged on each update, not once, for as long as the label is missing.
    platform::Log::Warning("ResourceWidgetView on '{}' has no label to show the count", GetGameObject().Name());
    return;
  }
  text->text = FormatCount(count);
}

void ResourceWidgetView::Bounce() {
  // Without an animator the count still works and the bounce is skipped silently.
  if (platform::Animator* a = animator.Get()) a->SetTrigger(kBounceTrigger);
}

glm::vec3 ResourceWidgetView::LabelPosition() const {
  // Read afresh on each call, so a stored result does not follow a label that moves.
  if (const platform::Text* text = label.Get()) return text->GetTransform().Position();
  return GetTransform().Position();
}

void ResourceWidgetView::Describe(platform::ClassBuilder<ResourceWidgetView>& c) {
  c.Name("UI.Widget.ResourceWidget.ResourceWidgetView", "Game");
  c.Field("label", &ResourceWidgetView::label);
  c.Field("icon", &ResourceWidgetView::icon);
  c.Field("animator", &ResourceWidgetView::animator);
}

}  // namespace UI::Widget::ResourceWidget
