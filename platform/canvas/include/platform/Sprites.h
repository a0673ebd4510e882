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
  /// As Load, but an empty path is no sprite and no log line (a scene file's "" for none).
  static std::shared_ptr<Sprite> LoadOrNone(std::string_view assetPath);
  /// The asset path a loaded sprite came from; empty for one made by code.
  static std::string PathOf(const Sprite& sprite);
  /// The same for a sprite that may be absent (empty then): what a scene file writes back.
  static std::string PathOf(const std::shared_ptr<Sprite>& sprite) { return sprite ? PathOf(*sprite) : std::string(); }
  /// Forgets the cache.
  static void ClearCache();
};

}  // namespace platform
