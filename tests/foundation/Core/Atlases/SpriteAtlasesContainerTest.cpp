// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "foundation/Core/Atlases/SpriteAtlasesContainer.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/Sprites.h"
#include "platform/Texture2D.h"

using Core::Atlases::SpriteAtlasesContainer;

// Checks how SpriteAtlasesContainer turns a name into a sprite: the atlases are asked in order,
// the first that can deliver the sprite answers, and a name that none knows gets a placeholder
// instead of null. The first test fills atlases with ready sprites, while the others use entries
// that name image files, read from the game's asset or written by hand.
TEST(SpriteAtlasesContainer, FirstAtlasWithTheNameWinsAndAMissIsABlankCentredSprite) {
  auto texture = std::make_shared<platform::Texture2D>(8, 8);
  auto coin = platform::Sprite::Create(texture, platform::Rect{0, 0, 8, 8}, {0.5f, 0.5f});
  auto other = platform::Sprite::Create(texture, platform::Rect{0, 0, 4, 4}, {0.f, 0.f});
  SpriteAtlasesContainer container;
  container.atlases.resize(2);
  container.atlases[0].Add("coin", coin);
  container.atlases[1].Add("coin", other);
  EXPECT_EQ(container.GetSprite("coin"), coin);

  auto missing = container.GetSprite("nothing");
  ASSERT_NE(missing, nullptr);
  // The placeholder is 100 by 100 with its pivot in the middle, so a caller can use the result
  // without a null check.
  EXPECT_FLOAT_EQ(missing->GetRect().width, 100.f);
  EXPECT_FLOAT_EQ(missing->GetRect().height, 100.f);
  EXPECT_FLOAT_EQ(missing->NormalizedPivot().x, 0.5f);
  EXPECT_FLOAT_EQ(missing->NormalizedPivot().y, 0.5f);
  // Pointers are compared here, so a miss can't be recognised by comparing the result with an
  // earlier placeholder.
  EXPECT_NE(container.GetSprite("nothing"), missing) << "a new placeholder on every miss";
}

TEST(SpriteAtlasesContainer, TheGamesAssetLoadsAndItsAtlasesNameImageFiles) {
  auto container = platform::Resources::Load<SpriteAtlasesContainer>(SpriteAtlasesContainer::ResourcePath);
  ASSERT_FALSE(container->atlases.empty());
  // The head-up display's coin icon: "coins" lower-cased followed by "_icon".
  auto coin = container->GetSprite("coins_icon");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(platform::Sprites::PathOf(*coin), "Resources/Atlases/UiIcons/coins_icon.sprite.json");
  EXPECT_EQ(coin->GetTexture()->Width(), 64);
  // The same pointer has to come back, which shows that the sprite loaded for the first request is
  // kept for later ones.
  EXPECT_EQ(container->GetSprite("coins_icon"), coin) << "loaded once";
}

TEST(SpriteAtlasesContainer, AnImageThatCannotBeLoadedIsLoggedAndTheNextAtlasAsked) {
  SpriteAtlasesContainer container;
  container.atlases.resize(2);
  container.atlases[0].sprites.push_back({"gem_icon", "Resources/Atlases/NoSuchFile.png"});
  container.atlases[1].sprites.push_back({"gem_icon", "Resources/Atlases/UiIcons/coins_icon.sprite.json"});
  // The capture has to be in place before GetSprite, because the image files are loaded during the
  // lookup. One line is expected: the failed first entry logs, the good second one doesn't.
  platform::ScopedLogCapture log(true);
  auto gem = container.GetSprite("gem_icon");
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(platform::Sprites::PathOf(*gem), "Resources/Atlases/UiIcons/coins_icon.sprite.json");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("Resources/Atlases/NoSuchFile.png"), std::string::npos);
}
