// SPDX-License-Identifier: MIT
// The sprite atlases the interface draws icons from, in the order they are asked. A settings
// asset ("Resources/SpriteAtlasesContainer.json"); an atlas names its sprites and the image of
// each by asset path, loaded through platform::Sprites when first asked for:
//
//   {"$type": "Core.Atlases.SpriteAtlasesContainer", "atlases": [
//     {"$type": "Core.Atlases.SpriteAtlas", "name": "UiIcons", "sprites": [
//       {"$type": "Core.Atlases.SpriteAtlas.SpriteEntry", "name": "coins_icon",
//        "path": "Resources/Atlases/UiIcons/coins_icon.sprite.json"}]}]}
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Sprite.h"
#include "platform/TypeOf.h"

namespace Core::Atlases {

/// One atlas: sprites by name.
class SpriteAtlas {
 public:
  /// A sprite of the atlas: its name and the asset path of its image (.png or .sprite.json).
  struct SpriteEntry {
    std::string name;
    std::string path;
    static void Describe(platform::ClassBuilder<SpriteEntry>& c);
  };

  std::string name;
  std::vector<SpriteEntry> sprites;

  /// Adds a sprite made by code; those are asked before the listed images.
  void Add(std::string spriteName, std::shared_ptr<platform::Sprite> sprite);
  /// The sprite of that name, or null (also when its image cannot be loaded, which is logged).
  std::shared_ptr<platform::Sprite> GetSprite(const std::string& spriteName) const;

  static void Describe(platform::ClassBuilder<SpriteAtlas>& c);

 private:
  std::vector<std::pair<std::string, std::shared_ptr<platform::Sprite>>> added_;
};

class SpriteAtlasesContainer {
 public:
  static constexpr const char* MenuName = "Quillon/Resources/AtlasesContainer";
  static constexpr const char* ResourcePath = "SpriteAtlasesContainer";

  std::vector<SpriteAtlas> atlases;

  /// The first atlas's sprite of that name; when no atlas has it, a new blank 100 x 100 sprite
  /// over all of its texture with its pivot at the centre (made anew on every miss).
  std::shared_ptr<platform::Sprite> GetSprite(const std::string& name) const;

  static void Describe(platform::ClassBuilder<SpriteAtlasesContainer>& c);
};

}  // namespace Core::Atlases
