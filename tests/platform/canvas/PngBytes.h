// SPDX-License-Identifier: MIT
// PNG files made in memory for the sprite tests.
#pragma once

#include <string>
#include <vector>

#include "platform/Color32.h"

namespace canvas_test {

/// The bytes of a PNG of `w` x `h` pixels, given top row first as the file stores them.
std::string PngBytes(int w, int h, const std::vector<platform::Color32>& topDown);
/// A PNG of `w` x `h` opaque white pixels.
std::string WhitePng(int w, int h);

}  // namespace canvas_test
