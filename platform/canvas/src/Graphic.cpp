// SPDX-License-Identifier: MIT
#include "platform/Graphic.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace platform {

RectTransform* Graphic::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::AlphaAt(*this); }

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) return;
  fillAmount_ = std::clamp(amount, 0.f, 1.f);
}

namespace {

bool StartsWith(std::string_view s, std::size_t at, std::string_view prefix) {
  return s.size() - at >= prefix.size() && s.compare(at, prefix.size(), prefix) == 0;
}

// The length of the rich-text tag that starts at `at` ('<'), or 0 when none of the known tags
// starts there (the '<' is then plain text).
std::size_t TagLength(std::string_view s, std::size_t at) {
  for (std::string_view fixed : {"<b>", "</b>", "<i>", "</i>", "</color>", "</size>"})
    if (StartsWith(s, at, fixed)) return fixed.size();
  for (std::string_view open : {"<color=", "<size="}) {
    if (!StartsWith(s, at, open)) continue;
    const std::size_t close = s.find('>', at + open.size());
    if (close == std::string_view::npos || close == at + open.size()) return 0;
    const std::string_view value = s.substr(at + open.size(), close - at - open.size());
    if (value.find('<') != std::string_view::npos) return 0;
    return close - at + 1;
  }
  return 0;
}

}  // namespace

std::string Text::PlainText() const {
  if (!richText) return text;
  std::string out;
  out.reserve(text.size());
  const std::string_view s = text;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '<')
      if (const std::size_t n = TagLength(s, i); n > 0) {
        i += n;
        continue;
      }
    out += s[i++];
  }
  return out;
}

}  // namespace platform
