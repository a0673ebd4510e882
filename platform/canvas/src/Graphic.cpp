// SPDX-License-Identifier: MIT
#include "platform/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/RichText.h"

namespace platform {

// Gives graphics their rectangle and combined opacity, keeps an image's fill in range, and finds
// the link under a screen point in a text. Drawing and link lookup both take their settings from
// LayoutSettings, so a change there moves glyphs and hit areas together.
RectTransform* Graphic::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::AlphaAt(*this); }

void Image::SetFillAmount(float amount) {
  // A NaN would pass through std::clamp unchanged, since its comparisons are all false, so the
  // previous amount stays instead.
  if (std::isnan(amount)) return;
  fillAmount_ = std::clamp(amount, 0.f, 1.f);
}

std::string Text::PlainText() const { return richText ? rich_text::StripTags(text) : text; }

TextLayoutSettings Text::LayoutSettings(glm::vec2 rectSize, float pixelsPerUnit) const {
  TextLayoutSettings settings;
  settings.fontSize = static_cast<float>(fontSize);
  settings.pixelsPerUnit = pixelsPerUnit;
  settings.rectSize = rectSize;
  settings.alignment = alignment;
  settings.richText = richText;
  settings.wrap = true;
  settings.color = Color::White();
  return settings;
}

std::optional<std::string> Text::LinkAt(const glm::vec2& screenPoint) const {
  if (!richText || text.empty()) return std::nullopt;
  const RectTransform* rect = GetRectTransform();
  const Canvas* canvas = Canvas::Of(*this);
  if (!rect || !canvas) return std::nullopt;
  const std::optional<glm::vec2> local = rect->ScreenToLocalPoint(screenPoint);
  if (!local) return std::nullopt;
  const Rect r = rect->GetRect();
  // The same layout the draw list makes (and keeps in the cache), so what is hit is what shows.
  const TextLayout& layout = layout_.Get(text, LayoutSettings(r.Size(), canvas->RootScaleFactor()));
  // Layout positions count from the rectangle's lower-left corner, where drawing puts their
  // origin: with XMin at -100, a local x of -40 becomes 60.
  const int link = FindLinkAt(layout, *local - glm::vec2(r.XMin(), r.YMin()));
  if (link < 0) return std::nullopt;
  return layout.links[static_cast<std::size_t>(link)];
}

}  // namespace platform
