// SPDX-License-Identifier: MIT
// Sprites loaded from image files of the assets folder (PNG), cached by path. A sprite covers
// its whole image with its pivot at the centre, and the nine-slice border its file gives (see
// SpriteImage.h: "sliceBorder" in a generated image, "border" in a PNG's "<image>.png.json").
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Sprite.h"

namespace platform {

class Sprites {
 public:
  /// The sprite of the image at `assetPath` ("Sprites/Ui/Button.png"); null (and one log line)
  /// when the file is missing, not an image, or outside the assets folder.
  static std::shared_ptr<Sprite> Load(std::string_view assetPath);
  /// The sprite of a resource path, "Resources/<path>.png" ("LevelRewardIcons/Boss"); null when
  /// there is none (quietly: callers test for icons that may not exist).
  static std::shared_ptr<Sprite> LoadResource(std::string_view resourcePath);
  /// The asset path a loaded sprite came from; empty for one made by code.
  static std::string PathOf(const Sprite& sprite);
  /// Forgets the cache.
  static void ClearCache();
};

}  // namespace platform
