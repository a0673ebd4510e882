// SPDX-License-Identifier: MIT
#include "foundation/Core/Atlases/SpriteAtlasesContainer.h"

#include "platform/Sprites.h"
#include "platform/Texture2D.h"

namespace Core::Atlases {

// Resolves a sprite name in two stages: the container asks its atlases in list order, and each
// atlas looks at the sprites given to Add before its described entries, whose image it loads on a
// match. The Describe methods name the fields of the settings asset; sprites given to Add are not
// among them.
void SpriteAtlas::SpriteEntry::Describe(platform::ClassBuilder<SpriteEntry>& c) {
  c.Name(platform::TypeTags::Nested("Core.Atlases.SpriteAtlas", "SpriteEntry"), "Game");
  c.Field("name", &SpriteEntry::name);
  c.Field("path", &SpriteEntry::path);
}

void SpriteAtlas::Add(std::string spriteName, std::shared_ptr<platform::Sprite> sprite) {
  added_.emplace_back(std::move(spriteName), std::move(sprite));
}

std::shared_ptr<platform::Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) const {
  for (const auto& [n, sprite] : added_)
    if (n == spriteName) return sprite;
  // The first entry with the name decides: if its load gives null, a later entry of the same name
  // is not tried, but the container still goes on to the next atlas.
  for (const SpriteEntry& entry : sprites)
    if (entry.name == spriteName) return platform::Sprites::Load(entry.path);
  return nullptr;
}

void SpriteAtlas::Describe(platform::ClassBuilder<SpriteAtlas>& c) {
  c.Name("Core.Atlases.SpriteAtlas", "Game");
  c.Field("name", &SpriteAtlas::name);
  c.Field("sprites", &SpriteAtlas::sprites);
}

std::shared_ptr<platform::Sprite> SpriteAtlasesContainer::GetSprite(const std::string& name) const {
  for (const auto& atlas : atlases)
    if (auto sprite = atlas.GetSprite(name)) return sprite;
  constexpr int kSize = 100;
  auto texture = std::make_shared<platform::Texture2D>(kSize, kSize);
  return platform::Sprite::Create(texture, platform::Rect{0.f, 0.f, kSize, kSize}, {0.5f, 0.5f});
}

void SpriteAtlasesContainer::Describe(platform::ClassBuilder<SpriteAtlasesContainer>& c) {
  c.Name("Core.Atlases.SpriteAtlasesContainer", "Game");
  c.Field("atlases", &SpriteAtlasesContainer::atlases);
}

}  // namespace Core::Atlases
