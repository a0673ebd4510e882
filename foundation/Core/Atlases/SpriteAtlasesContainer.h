// SPDX-License-Identifier: MIT
// The sprite atlases the interface draws icons from, in the order they are asked. A settings
// asset ("Resources/SpriteAtlasesContainer.json"); an atlas names its sprites' images by path.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Sprite.h"
#include "platform/TypeOf.h"

namespace Core::Atlases {

/// One atlas: sprites by name. Until images are loaded from files, an atlas holds the sprites
/// code gives it.
class SpriteAtlas {
 public:
  std::string name;

  void Add(std::string spriteName, std::shared_ptr<platform::Sprite> sprite);
  /// The sprite of that name, or null.
  std::shared_ptr<platform::Sprite> GetSprite(const std::string& spriteName) const;

  static void Describe(platform::ClassBuilder<SpriteAtlas>& c);

 private:
  std::vector<std::pair<std::string, std::shared_ptr<platform::Sprite>>> sprites_;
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
