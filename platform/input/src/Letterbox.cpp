// SPDX-License-Identifier: MIT
#include "platform/Letterbox.h"

#include <algorithm>
#include <cstdint>

namespace platform {

PixelRect FitAspect(int width, int height, int aspectWidth, int aspectHeight) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (aspectWidth < 1 || aspectHeight < 1) return {0, 0, width, height};
  // Compare width / height against the aspect without rounding: width * ah against height * aw.
  const std::int64_t w = width, h = height, aw = aspectWidth, ah = aspectHeight;
  std::int64_t fitW = w, fitH = h;
  if (w * ah <= h * aw)
    fitH = w * ah / aw;  // the width limits: bars above and below
  else
    fitW = h * aw / ah;  // the height limits: bars left and right
  const int rw = static_cast<int>(std::clamp<std::int64_t>(fitW, 1, w));
  const int rh = static_cast<int>(std::clamp<std::int64_t>(fitH, 1, h));
  return {(width - rw) / 2, (height - rh) / 2, rw, rh};
}

WindowViewport WindowViewport::Stretched(int windowWidth, int windowHeight) {
  const int w = std::max(1, windowWidth), h = std::max(1, windowHeight);
  return {w, h, w, h, {0, 0, w, h}};
}

WindowViewport WindowViewport::Letterboxed(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                                           int aspectWidth, int aspectHeight) {
  WindowViewport v;
  v.windowWidth = std::max(1, windowWidth);
  v.windowHeight = std::max(1, windowHeight);
  v.drawableWidth = std::max(1, drawableWidth);
  v.drawableHeight = std::max(1, drawableHeight);
  v.screen = FitAspect(v.drawableWidth, v.drawableHeight, aspectWidth, aspectHeight);
  return v;
}

}  // namespace platform
