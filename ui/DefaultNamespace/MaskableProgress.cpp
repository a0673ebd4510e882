// SPDX-License-Identifier: MIT
#include "ui/DefaultNamespace/MaskableProgress.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/Log.h"

// Draws a fraction as a bar and a text. DrawProgress sizes Filler from the stored size of
// Original, then passes the text of FormatPercentage to DrawLabel. ReadSize refreshes that size.
std::string MaskableProgress::FormatPercentage(float percentage) {
  // NaN and the infinities count as 0; a NaN would otherwise pass through the clamp into the text.
  const double fraction = std::isfinite(percentage) ? static_cast<double>(percentage) : 0.0;
  const double percent = std::clamp(fraction * 100.0, 0.0, 100.0);
  // Tenths, halves away from zero; a whole number shows no decimal.
  const double tenths = std::round(percent * 10.0);
  // Rounding comes before this test, so 0.9996 gives 99.96, then 1000 tenths, and reads "100%",
  // not "100.0%".
  if (std::fmod(tenths, 10.0) == 0.0) return fmt::format("{:.0f}%", tenths / 10.0);
  return fmt::format("{:.1f}%", tenths / 10.0);
}

void MaskableProgress::OnEnable() { ReadSize(); }

void MaskableProgress::ReadSize() {
  // Without an Original the last size is kept.
  if (const platform::RectTransform* original = Original.Get()) {
    const glm::vec2 size = original->Size();
    width = size.x;
    height = size.y;
  }
}

void MaskableProgress::DrawProgress(float percentage) {
  // A width this small counts as not read yet. Otherwise the stored size is used, so a later
  // resize of Original shows after the next OnEnable.
  if (std::abs(width) < 0.1f) ReadSize();
  if (platform::RectTransform* filler = Filler.Get()) {
    // Same rule as in the label, so both show 0 for a value that is not finite. With a width of
    // 200, 0.25 makes the filler 50 wide.
    const float fraction = std::isfinite(percentage) ? percentage : 0.f;
    filler->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Horizontal, width * fraction);
    filler->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, height);
  }
  DrawLabel(FormatPercentage(percentage));
}

void MaskableProgress::DrawLabel(const std::string& label) {
  if (platform::Text* text = ScoreLabel.Get()) text->text = label;
}

void MaskableProgress::Describe(platform::ClassBuilder<MaskableProgress>& c) {
  c.Name("MaskableProgress", "Game");
  c.Field("Original", &MaskableProgress::Original);
  c.Field("Filler", &MaskableProgress::Filler);
  c.Field("ScoreLabel", &MaskableProgress::ScoreLabel);
}
