// SPDX-License-Identifier: MIT
#include "platform/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/RichText.h"

namespace platform {

RectTransform* Graphic::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::AlphaAt(*this); }

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) return;
  fillAmount_ = std::clamp(amount, 0.f, 1.f);
}

std::string Text::PlainText() const { return richText ? rich_text::StripTags(text) : text; }

}  // namespace platform
