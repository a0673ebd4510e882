// SPDX-License-Identifier: MIT
#include "platform/Sprites.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>

#include "SpriteImage.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/Texture2D.h"

namespace platform {
namespace {

// Matched by exact case at the end of the path, so "Icon.PNG" is refused as an unknown kind.
constexpr std::string_view kPng = ".png";
constexpr std::string_view kGenerated = ".sprite.json";

// Two indexes with different ownership: byPath keeps sprites alive until ClearCache, while pathOf
// only watches them, so remembering a path never prolongs a sprite's life.
struct Cache {
  // std::less<> lets Load look up a string_view without building a string.
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> byPath;
  // Every sprite loaded that may still be alive (also after ClearCache), with its path.
  struct Loaded {
    std::weak_ptr<Sprite> sprite;
    std::string path;
  };
  std::map<const Sprite*, Loaded> pathOf;
  void Prune() {
    std::erase_if(pathOf, [](const auto& entry) { return entry.second.sprite.expired(); });
  }
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  // The size test comes first because the subtraction would wrap around for a text shorter than
  // the suffix.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Cuts the whole known suffix: "Ui/Gold.sprite.json" gives "Gold", where a plain file stem would
// leave "Gold.sprite".
std::string StemOf(std::string_view assetPath) {
  std::string name = std::filesystem::path(assetPath).filename().string();
  for (std::string_view suffix : {kGenerated, kPng})
    if (EndsWith(name, suffix)) return name.substr(0, name.size() - suffix.size());
  return name;
}

struct Image {
  std::shared_ptr<Texture2D> texture;
  glm::vec4 border{0.f};  // nine-slice, pixels (left, bottom, right, top)
};

// The nine-slice border of a PNG image, from its settings file when there is one.
glm::vec4 PngBorder(std::string_view assetPath, glm::ivec2 size) {
  const std::string settings = std::string(assetPath) + ".json";
  try {
    // Having no settings file is the ordinary case and is not logged.
    if (!Assets::Exists(settings)) return glm::vec4(0.f);
    return sprite_image::SliceBorder(Assets::ReadText(settings), "border", size, settings);
  } catch (const AssetError& e) {
    Log::Error("Sprite '{}': its settings '{}' cannot be read ({}); the image has no border", assetPath, settings,
               e.what());
    return glm::vec4(0.f);
  }
}

// Reads the image of an asset path; no texture (after one log line) when it cannot.
Image ReadImage(std::string_view assetPath) {
  std::filesystem::path file;
  try {
    file = Assets::Resolve(assetPath);
  } catch (const AssetError& e) {
    Log::Error("Sprite '{}' is refused: {}", assetPath, e.what());
    return {};
  }
  // The error_code overload reports a file system failure as false instead of throwing, since this
  // line is outside the try blocks.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Error("Sprite '{}' cannot be loaded: there is no such file", assetPath);
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The iterators read the stream's buffer directly and do not set its flags, so reaching the end
  // leaves it good; a failed open is what shows up here.
  if (!in.good() && !in.eof()) {
    Log::Error("Sprite '{}' cannot be loaded: the file cannot be read", assetPath);
    return {};
  }
  // Whatever the decoders throw ends as one log line and an image without a texture, which Load
  // turns into nullptr.
  try {
    Image image;
    if (EndsWith(assetPath, kPng)) {
      image.texture = sprite_image::DecodePng(bytes);
      image.border = PngBorder(assetPath, {image.texture->Width(), image.texture->Height()});
    } else if (EndsWith(assetPath, kGenerated)) {
      // The same text is parsed twice, here for the picture and below for its nine-slice border.
      image.texture = sprite_image::Generate(bytes, assetPath);
      image.border =
          sprite_image::SliceBorder(bytes, "sliceBorder", {image.texture->Width(), image.texture->Height()}, assetPath);
    } else {
      throw std::runtime_error("only .png and .sprite.json images are known");
    }
    return image;
  } catch (const std::exception& e) {
    Log::Error("Sprite '{}' cannot be loaded: {}", assetPath, e.what());
    return {};
  }
}

}  // namespace

std::shared_ptr<Sprite> Sprites::Load(std::string_view assetPath) {
  Cache& cache = TheCache();
  // Callers asking for the same path share one sprite, so a change made through one shows for all
  // of them.
  if (auto it = cache.byPath.find(assetPath); it != cache.byPath.end()) return it->second;
  Image image = ReadImage(assetPath);
  // A failure is not cached: the next call reads the file again and logs again.
  if (!image.texture) return nullptr;
  std::shared_ptr<Texture2D> texture = std::move(image.texture);
  texture->SetName(std::string(assetPath));
  const auto w = static_cast<float>(texture->Width());
  const auto h = static_cast<float>(texture->Height());
  std::shared_ptr<Sprite> sprite = Sprite::Create(texture, Rect(0.f, 0.f, w, h), {0.5f, 0.5f});
  sprite->SetName(StemOf(assetPath));
  sprite->SetBorder(image.border);  // checked against the image when read
  // Drops the entries of dead sprites at each new load, which keeps pathOf from growing without
  // end.
  cache.Prune();
  cache.byPath.emplace(std::string(assetPath), sprite);
  cache.pathOf[sprite.get()] = Cache::Loaded{sprite, std::string(assetPath)};
  return sprite;
}

// "Ui/Gold" tries "Resources/Ui/Gold.png", then "Resources/Ui/Gold.sprite.json". The first that
// exists decides: if that PNG fails to decode, the generated image is not tried.
std::shared_ptr<Sprite> Sprites::LoadResource(std::string_view resourcePath) {
  for (std::string_view suffix : {kPng, kGenerated}) {
    const std::string assetPath = "Resources/" + std::string(resourcePath) + std::string(suffix);
    if (Assets::Exists(assetPath)) return Load(assetPath);
  }
  return nullptr;
}

std::shared_ptr<Sprite> Sprites::LoadOrNone(std::string_view assetPath) {
  // An empty path means no sprite on purpose, so it skips Load and its error line.
  return assetPath.empty() ? nullptr : Load(assetPath);
}

std::string Sprites::PathOf(const Sprite& sprite) {
  const Cache& cache = TheCache();
  auto it = cache.pathOf.find(&sprite);
  // A new sprite may sit at the address of a dead one, so finding the key is not enough. The weak
  // pointer must still lead to this very object, or the old path would be given for it.
  if (it == cache.pathOf.end() || it->second.sprite.lock().get() != &sprite) return {};
  return it->second.path;
}

// Loading a path again after this makes a second sprite beside one still held elsewhere, and
// PathOf gives the same path for both.
void Sprites::ClearCache() {
  Cache& cache = TheCache();
  // Sprites still held elsewhere keep their path, so a scene written later still names them.
  cache.byPath.clear();
  // Must follow the clear: sprites that only the cache held expire there, and their paths can then
  // be dropped.
  cache.Prune();
}

}  // namespace platform
